/*
 * Forwards each call to the matching system call, and picks between an installed pointer and a
 * default object kept inside Current; the pointer is read on each Current call, so an Install
 * holds from the next one.
 */
#include "platform/core/FileWrites.h"

#include <cstdio>

#include <unistd.h>

namespace {

FileWrites*& Installed() {
    static FileWrites* installed = nullptr;
    return installed;
}

}  // namespace

ssize_t FileWrites::Write(int fd, const void* bytes, std::size_t size, off_t offset) {
    return ::pwrite(fd, bytes, size, offset);
}

int FileWrites::Sync(int fd) {
    return ::fsync(fd);
}

int FileWrites::Truncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}

int FileWrites::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}

FileWrites& FileWrites::Current() {
    static FileWrites system;
    FileWrites* installed = Installed();
    return installed ? *installed : system;
}

void FileWrites::Install(FileWrites* calls) {
    Installed() = calls;
}
