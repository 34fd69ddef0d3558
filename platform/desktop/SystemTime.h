// What the alarm asks of the system's clock and time zone: whether
// daylight-saving time is in effect now (the C library's flag for the process
// clock's present moment), the moments at which the local wall clock shows a
// given time, and the program's debug output.
#pragma once

#include "platform/core/AnsiString.h"

#include <cstdint>

bool DaylightSavingInEffect();

// Moments are seconds since 1970-01-01 00:00 UTC. A wall time is a local
// date and time counted the same way, as if it were UTC.
//
// The present moment of the process clock. In the hour that autumn repeats,
// the clock's two passes are two moments.
int64_t NowInstant();
// The first moment at which the local wall clock shows `wall` or a later
// time: in the hour that spring skips, the moment of the jump; in the hour
// that autumn repeats, its first pass.
int64_t LocalInstant(int64_t wall);
// The local wall time at `instant`.
int64_t LocalWall(int64_t instant);

// One line of debug output on standard error, under the program's log
// category "vidur.debug", which is off unless the logging rules switch it on.
void OutputDebugString(const AnsiString& text);
