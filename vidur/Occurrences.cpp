/*
 * Turns the schedule into dated occurrences and picks the next one to announce. OccurrencesOn
 * times each entry that sounds on a day; HeardCalls holds the turns already taken and the moment
 * listening began. Settle updates both, Next filters candidates against them and keeps the
 * earliest by SoundsBefore, and Add records a call's turn.
 */
#include "vidur/Occurrences.h"

#include "calendar/Misri.h"
#include "kestrun/civil.h"
#include "platform/desktop/SystemTime.h"
#include "vidur/DayTimes.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// The date-times' day 0, 30 December 1899, counted from 1970-01-01.
constexpr int64_t kDayZero = kestrun::days_from_civil(1899, 12, 30);  // -25569

// The wall time of a second counted from a day's midnight.
int64_t WallTime(TDateTime day, int32_t seconds) {
    // Day 25570 (1 January 1970) with 3600 s gives (25570 - 25569) * 86400 + 3600 = 90000; seconds
    // outside 0..86399 fall into a neighbouring day.
    return (static_cast<int64_t>(day) + kDayZero) * kSecondsPerDay + seconds;
}

}  // namespace

bool SoundsBefore(const Occurrence& a, const Occurrence& b) {
    return std::tie(a.instant, a.key, a.day) < std::tie(b.instant, b.key, b.day);
}

bool SameCall(const Occurrence& a, const Occurrence& b) {
    return a.key == b.key && a.day == b.day;
}

bool SoundsOn(const ScheduleEntry& entry, int dayOfYear) {
    // Both ends are inclusive; a start after the end matches no day.
    return entry.enabled == 1 && entry.periodStart <= dayOfYear && entry.periodEnd >= dayOfYear;
}

std::vector<Occurrence> OccurrencesOn(const ScheduleList& list, TDateTime day,
                                      const TPrayerTimes& times) {
    const int dayOfYear = TMisri(day).DayOfYear();
    std::vector<Occurrence> occurrences;
    for (const auto& entry : list) {
        if (!SoundsOn(*entry, dayOfYear))
            continue;
        const int32_t seconds = EventSeconds(entry->timeCode, entry->deltaMinutes, times);
        occurrences.push_back({entry->key, day, LocalInstant(WallTime(day, seconds))});
    }
    return occurrences;
}

TDateTime WallTimeOf(const Occurrence& occurrence) {
    const int64_t wall = LocalWall(occurrence.instant);
    // The inverse of WallTime, with the time of day as a fraction: 90000 s gives 1.0417 + 25569 =
    // 25570.0417.
    return static_cast<TDateTime>(wall) / kSecondsPerDay - static_cast<TDateTime>(kDayZero);
}

void HeardCalls::Add(const Occurrence& occurrence, int64_t now) {
    // One turn per call: an earlier turn of the same call is dropped and the newer moment kept.
    std::erase_if(turns_, [&](const Turn& t) { return SameCall(t.occurrence, occurrence); });
    turns_.push_back({occurrence, now});
}

void HeardCalls::Settle(int64_t now, TDateTime firstDay) {
    std::erase_if(turns_, [&](const Turn& t) {
        // Heard at 10:00 and now 09:49:59, the difference of 601 exceeds 600 and the turn is
        // forgotten.
        return t.at - now > LatestCall || t.occurrence.day < firstDay;
    });
    if (!since_ || *since_ > now)
        since_ = now;
}

bool HeardCalls::Heard(const Occurrence& occurrence) const {
    return std::any_of(turns_.begin(), turns_.end(),
                       [&](const Turn& t) { return SameCall(t.occurrence, occurrence); });
}

std::optional<Occurrence> HeardCalls::Next(const std::vector<Occurrence>& candidates,
                                           int64_t now) const {
    std::optional<Occurrence> next;
    for (const Occurrence& o : candidates) {
        if ((since_ && o.instant <= *since_) || now - o.instant > LatestCall || Heard(o))
            continue;
        if (!next || SoundsBefore(o, *next))
            next = o;
    }
    return next;
}
