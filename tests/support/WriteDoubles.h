// Stand-ins for the system calls through which the programs change files
// (FileWrites), for tests of what a save leaves behind: one that makes a
// chosen call fail as a full disk or a failing drive would, and one that
// holds this program at a chosen call until another program has come as far
// as a test needs. Each is installed while it lives; every other call goes
// to the system.
#pragma once

#include "platform/core/FileWrites.h"

#include <cerrno>
#include <functional>
#include <map>

enum class WriteCall { Write, Sync, Truncate, Rename };

const char* NameOf(WriteCall call);

class FailingWrites : public FileWrites {
public:
    // The `nth` call of that kind, counted from 1, fails with `error`. A
    // write that fails writes the first half of its bytes before it does:
    // what a short write cut off by a full disk leaves.
    FailingWrites(WriteCall call, int nth, int error = ENOSPC);
    ~FailingWrites() override;
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    // Whether the call came and failed.
    bool Failed() const { return failed_; }

    ssize_t Write(int fd, const void* bytes, std::size_t size, off_t offset) override;
    int Sync(int fd) override;
    int Truncate(int fd, off_t length) override;
    int Rename(const char* from, const char* to) override;

private:
    // Counts the call; true when it is the one to fail.
    bool Fails(WriteCall call);

    WriteCall call_;
    int nth_;
    int error_;
    std::map<WriteCall, int> seen_;
    bool failed_ = false;
};

class HeldWrites : public FileWrites {
public:
    // At the first call of that kind, `onHold` runs, then the call waits
    // until `mayGo` (handed the call's file descriptor, -1 for a rename)
    // says it may go on, looking again every few milliseconds; after a
    // minute it goes on anyway, so that a test whose other program never
    // comes fails instead of hanging.
    HeldWrites(WriteCall call, std::function<void()> onHold, std::function<bool(int fd)> mayGo);
    ~HeldWrites() override;
    HeldWrites(const HeldWrites&) = delete;
    HeldWrites& operator=(const HeldWrites&) = delete;

    ssize_t Write(int fd, const void* bytes, std::size_t size, off_t offset) override;
    int Sync(int fd) override;
    int Truncate(int fd, off_t length) override;
    int Rename(const char* from, const char* to) override;

private:
    void HoldAtFirst(WriteCall call, int fd);

    WriteCall call_;
    std::function<void()> onHold_;
    std::function<bool(int fd)> mayGo_;
    bool held_ = false;
};
