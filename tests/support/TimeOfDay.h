// A time of day as the date-time values hold it: the fraction of a day.
#pragma once

#include "platform/core/DateTime.h"

inline TDateTime TimeOfDay(int hour, int minute, int second, int msec = 0) {
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
}
