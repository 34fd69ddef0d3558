// Whether a program waits for the system's advisory lock of a file that
// another holds, as the system's table of file locks (/proc/locks) shows
// it: for tests that hold one program in the middle of a change and must
// know when the other has come to the lock.
#pragma once

#include <string>

// Of the open file.
bool SomeoneWaitsToLock(int fd);
// Of the file of that name; false when there is none.
bool SomeoneWaitsToLock(const std::string& path);
