// The system calls through which the programs change a file's bytes, length
// or name: writing at a place, writing through to the disk, cutting and
// renaming. Every save goes through them, so that a test can install calls
// of its own that fail where a full disk or a failing drive would, or that
// hold a writer at a chosen point. The product only ever uses the system's.
#pragma once

#include <cstddef>

#include <sys/types.h>

class FileWrites {
public:
    virtual ~FileWrites() = default;

    // As pwrite, fsync, ftruncate and rename: the count written or 0, and
    // -1 with errno set on failure.
    virtual ssize_t Write(int fd, const void* bytes, std::size_t size, off_t offset);
    virtual int Sync(int fd);
    virtual int Truncate(int fd, off_t length);
    virtual int Rename(const char* from, const char* to);

    // The calls in use: the installed ones, else the system's.
    static FileWrites& Current();
    // nullptr puts the system's back.
    static void Install(FileWrites* calls);
};
