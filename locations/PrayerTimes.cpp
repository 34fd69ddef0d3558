/*
 * Gets a place's prayer times for one day through a replaceable source, then works out the
 * display's ends of Zohar and Asr from them. The source is one function-local pointer, set by
 * SetPrayerTimeSource and read by CurrentPrayerTimeSource; while it is null, calls go to a static
 * wrapper around the library's two global functions. DayPrayerTimes calls GetTimes first, then
 * feeds its possibly shifted sun times to GetSalaatTimings.
 */
#include "locations/PrayerTimes.h"

#include "calendar/Projglob.h"

namespace {

class LibraryPrayerTimes : public PrayerTimeSource {
public:
    void GetTimes(int day, int month, int year, float latitude, float longitude, float timeZone,
                  TSunTimes* out) override {
        ::GetTimes(day, month, year, latitude, longitude, timeZone, out);
    }
    void GetSalaatTimings(const TSunTimes* in, TPrayerTimes* out) override {
        ::GetSalaatTimings(in, out);
    }
};

constexpr int kSecondsPerDay = 24 * 60 * 60;

PrayerTimeSource*& Installed() {
    static PrayerTimeSource* source = nullptr;
    return source;
}

}  // namespace

PrayerTimeSource& CurrentPrayerTimeSource() {
    static LibraryPrayerTimes library;
    // The pointer is read on every call, so installing or removing a source takes effect at the
    // next call. Whoever installs a source keeps ownership of it.
    return Installed() ? *Installed() : library;
}

void SetPrayerTimeSource(PrayerTimeSource* source) {
    Installed() = source;
}

void DayPrayerTimes(const TLocationRecord& place, TDateTime day, bool daylight, TPrayerTimes& out,
                    TSunTimes* given) {
    int year = 0, month = 0, date = 0;
    DecodeDate(day, year, month, date);
    // The library's results are not checked: what it leaves in the arrays is
    // taken, and they start as zeros so that is always a defined value.
    TSunTimes sun = {0, 0};
    CurrentPrayerTimeSource().GetTimes(date, month, year, place.latitude, place.longitude,
                                       place.timeZone, &sun);
    if (given) {
        (*given)[0] = sun[0];
        (*given)[1] = sun[1];
    }
    if (daylight) {
        sun[0] += DaylightHour;
        sun[1] += DaylightHour;
    }
    // Zeroed for the same reason as `sun`: a slot the library leaves unfilled then holds 0.
    for (double& t : out)
        t = 0;
    CurrentPrayerTimeSource().GetSalaatTimings(&sun, &out);
}

ZoharAsrEnds EndsOfZoharAndAsr(const TPrayerTimes& p) {
    const int rise = SecondsOfDay(p[1]);                             // [0, 86400)
    const int set = SecondsOfDay(p[4]);                              // [0, 86400)
    // Adding a whole day before the modulo keeps a negative difference in range. For example,
    // Sunrise at 06:00 (21600) and Maghrib at 18:00 (64800) give 43200, so a twelfth is 3600.
    // Zohar then ends two hours after Zohar, and Asr four hours after.
    const int day = (set - rise + kSecondsPerDay) % kSecondsPerDay;  // [0, 86400)
    const int twelfth = day / 12;                                    // [0, 7200)
    return {TimeOfDay(AddSeconds(p[2], 2 * twelfth)), TimeOfDay(AddSeconds(p[2], 4 * twelfth))};
}
