// The calls of the schedule as the alarm hears them. An entry sounds once on
// each day of its period: that is one occurrence, at the moment its base time
// and offset give on that day (an offset may carry it into the day before or
// after). The next call is the earliest occurrence that has not had its turn.
#pragma once

#include "kestrun/kestrun32.h"
#include "platform/core/DateTime.h"
#include "vidur/Schedule.h"

#include <cstdint>
#include <optional>
#include <vector>

// A call more than this many seconds late is passed over in silence: the
// computer slept, or its clock was set forward, and a call to prayer long
// after its time would mislead. A few ticks late, it still sounds.
inline constexpr int64_t LatestCall = 600;

struct Occurrence {
    int32_t key;      // the entry's
    TDateTime day;    // the day whose prayer times it is counted from (midnight)
    int64_t instant;  // the moment it sounds (seconds since 1970, UTC)
};

// The order in which occurrences sound: by moment, then by key and day, so
// that calls of the same second take their turns one after the other.
bool SoundsBefore(const Occurrence& a, const Occurrence& b);
// The same entry on the same day.
bool SameCall(const Occurrence& a, const Occurrence& b);

// Whether the entry sounds on Hijri day `dayOfYear`: it is enabled (exactly
// 1), and its period runs from its start to its end around that day.
bool SoundsOn(const ScheduleEntry& entry, int dayOfYear);
// The occurrences on `day` (a midnight) of the entries that sound on its
// Hijri day, timed from that day's prayer times, in the list's order.
std::vector<Occurrence> OccurrencesOn(const ScheduleList& list, TDateTime day,
                                      const TPrayerTimes& times);
// The local date and time at which the occurrence sounds.
TDateTime WallTimeOf(const Occurrence& occurrence);

// The occurrences that have had their turn since the alarm began to listen:
// they sounded, or were passed over as too late.
class HeardCalls {
public:
    // The occurrence has its turn now (at the moment `now`).
    void Add(const Occurrence& occurrence, int64_t now);
    // Before a search at `now` over the days from `firstDay` on. The first
    // search begins the listening. Whatever was heard more than the late
    // limit after `now` is forgotten: the clock has been set back over it (a
    // wrong date corrected), and its time comes again; set back before the
    // listening began, the listening begins anew. Calls of the days before
    // `firstDay` are forgotten.
    void Settle(int64_t now, TDateTime firstDay);
    // The next occurrence to announce among `candidates`: the earliest one
    // not yet heard that comes after the listening began and is no more
    // than the late limit past `now`.
    std::optional<Occurrence> Next(const std::vector<Occurrence>& candidates, int64_t now) const;

private:
    bool Heard(const Occurrence& occurrence) const;

    struct Turn {
        Occurrence occurrence;
        int64_t at;  // the moment it had its turn
    };
    std::vector<Turn> turns_;
    std::optional<int64_t> since_;  // the moment the listening began
};
