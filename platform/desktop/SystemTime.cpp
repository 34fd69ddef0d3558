#include "platform/desktop/SystemTime.h"

#include "platform/core/Clock.h"

#include <QLoggingCategory>

#include <algorithm>
#include <ctime>

namespace {
// Silent in a normal run; QT_LOGGING_RULES="vidur.debug.debug=true" shows it.
Q_LOGGING_CATEGORY(vidurDebug, "vidur.debug", QtInfoMsg)

constexpr int64_t kSecondsPerDay = 86400;

// The local time at a moment, under the present TZ (read again, so that a
// changed zone counts).
std::tm LocalTimeAt(int64_t instant) {
    const std::time_t t = static_cast<std::time_t>(instant);
    std::tm tm{};
    tzset();
    localtime_r(&t, &tm);
    return tm;
}

// Seconds east of UTC of the local zone at a moment.
int64_t OffsetAt(int64_t instant) {
    return LocalTimeAt(instant).tm_gmtoff;
}

}  // namespace

bool DaylightSavingInEffect() {
    // The flag of the moment itself: a wall time rebuilt from the clock's
    // fields would be a guess in the hour that autumn repeats.
    return LocalTimeAt(NowInstant()).tm_isdst > 0;
}

int64_t NowInstant() {
    return Clock::Now().toSecsSinceEpoch();
}

int64_t LocalInstant(int64_t wall) {
    // A zone's offset changes a few times a year at most: near this wall time
    // it is the offset of a day before or that of a day after.
    const int64_t before = OffsetAt(wall - kSecondsPerDay);
    const int64_t after = OffsetAt(wall + kSecondsPerDay);
    const auto shows = [wall](int64_t t) { return t + OffsetAt(t) == wall; };
    const int64_t early = wall - std::max(before, after);  // the first pass, if any
    const int64_t late = wall - std::min(before, after);
    if (shows(early))
        return early;
    if (shows(late))
        return late;
    // The clock jumps over this wall time: from `early` on it shows the later
    // offset's time, past `wall`. The moment of the jump lies in (early, late].
    int64_t lo = early, hi = late;  // OffsetAt(lo) == before, OffsetAt(hi) == after
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        (OffsetAt(mid) == after ? hi : lo) = mid;
    }
    return hi;
}

int64_t LocalWall(int64_t instant) {
    return instant + OffsetAt(instant);
}

void OutputDebugString(const AnsiString& text) {
    qCDebug(vidurDebug).noquote() << ToQString(text);
}
