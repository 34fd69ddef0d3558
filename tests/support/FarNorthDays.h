// Places and days of the far north whose day runs across midnight: Maghrib
// falls after it, or in a midnight sun Sunrise before it, with and without
// the daylight hour. Times of such a day are compared from its Sunrise on.
#pragma once

#include <string>

struct FarNorthDay {
    const char* place;
    float longitude, latitude, timeZone;  // as the location file stores them
    int year, month, day;
    bool daylight;

    std::string Trace() const {
        return std::string(place) + " " + std::to_string(year) + "-" + std::to_string(month) + "-" +
               std::to_string(day) + (daylight ? " with the daylight hour" : "");
    }
};

inline constexpr FarNorthDay kFarNorthDays[] = {
    {"Reykjavik", -21.9426f, 64.1466f, 0, 2024, 6, 21, false},  // Maghrib 00:04
    {"Reykjavik", -21.9426f, 64.1466f, 0, 2024, 6, 21, true},
    {"Reykjavik", -21.9426f, 64.1466f, 0, 2024, 6, 10, true},
    {"Tromso", 18.9553f, 69.6492f, 1, 2024, 6, 21, false},  // Sunrise 23:45 the evening before
    {"Tromso", 18.9553f, 69.6492f, 1, 2024, 6, 10, true},   // Maghrib 00:43
};

// Seconds from the clock time `from` forward to the clock time `to`, across
// midnight when `to` is earlier in the day: [0, 86400).
inline int SecondsAfter(int from, int to) {
    constexpr int kDay = 24 * 60 * 60;
    return ((to - from) % kDay + kDay) % kDay;
}
