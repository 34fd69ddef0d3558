/*
 * Two FileWrites doubles, each installed on construction and removed on destruction. FailingWrites
 * counts every call by kind and fails only the nth call of the chosen kind, with the chosen errno.
 * HeldWrites pauses the first call of the chosen kind until a predicate allows it to continue.
 * Every other call goes to the base FileWrites methods, which do the real work.
 */
#include "tests/support/WriteDoubles.h"

#include <chrono>
#include <thread>

const char* NameOf(WriteCall call) {
    switch (call) {
    case WriteCall::Write:
        return "write";
    case WriteCall::Sync:
        return "fsync";
    case WriteCall::Truncate:
        return "truncate";
    case WriteCall::Rename:
        return "rename";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

FailingWrites::FailingWrites(WriteCall call, int nth, int error)
    : call_(call), nth_(nth), error_(error) {
    FileWrites::Install(this);
}

FailingWrites::~FailingWrites() {
    FileWrites::Install(nullptr);
}

bool FailingWrites::Fails(WriteCall call) {
    // Every kind is counted, not only call_, and a failure needs both a matching count and the
    // matching kind. For example, with Sync and nth 2, the first fsync passes, the second fails,
    // and the third passes again.
    if (++seen_[call] != nth_ || call != call_)
        return false;
    failed_ = true;
    errno = error_;
    return true;
}

ssize_t FailingWrites::Write(int fd, const void* bytes, std::size_t size, off_t offset) {
    if (!Fails(WriteCall::Write))
        return FileWrites::Write(fd, bytes, size, offset);
    (void)FileWrites::Write(fd, bytes, size / 2, offset);
    errno = error_;
    return -1;
}

int FailingWrites::Sync(int fd) {
    return Fails(WriteCall::Sync) ? -1 : FileWrites::Sync(fd);
}

int FailingWrites::Truncate(int fd, off_t length) {
    return Fails(WriteCall::Truncate) ? -1 : FileWrites::Truncate(fd, length);
}

int FailingWrites::Rename(const char* from, const char* to) {
    return Fails(WriteCall::Rename) ? -1 : FileWrites::Rename(from, to);
}

HeldWrites::HeldWrites(WriteCall call, std::function<void()> onHold,
                       std::function<bool(int fd)> mayGo)
    : call_(call), onHold_(std::move(onHold)), mayGo_(std::move(mayGo)) {
    FileWrites::Install(this);
}

HeldWrites::~HeldWrites() {
    FileWrites::Install(nullptr);
}

void HeldWrites::HoldAtFirst(WriteCall call, int fd) {
    // held_ limits the hold to once per object; later calls of that kind go straight through.
    if (call != call_ || held_)
        return;
    held_ = true;
    onHold_();
    // mayGo is asked every 2 ms against a steady clock; after a minute at most, the call proceeds
    // regardless.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!mayGo_(fd) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

ssize_t HeldWrites::Write(int fd, const void* bytes, std::size_t size, off_t offset) {
    HoldAtFirst(WriteCall::Write, fd);
    return FileWrites::Write(fd, bytes, size, offset);
}

int HeldWrites::Sync(int fd) {
    HoldAtFirst(WriteCall::Sync, fd);
    return FileWrites::Sync(fd);
}

int HeldWrites::Truncate(int fd, off_t length) {
    HoldAtFirst(WriteCall::Truncate, fd);
    return FileWrites::Truncate(fd, length);
}

int HeldWrites::Rename(const char* from, const char* to) {
    // A rename has no descriptor, so mayGo is handed -1.
    HoldAtFirst(WriteCall::Rename, -1);
    return FileWrites::Rename(from, to);
}
