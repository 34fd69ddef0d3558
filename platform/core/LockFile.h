// A lock that programs share through a lock file: the settings store's
// "<file>.lock", the name QSettings takes for its own. The lock is the
// system's advisory lock of that file, which the system lets go when its
// holder ends, however it ends; so a lock file left behind by a killed
// writer is simply taken, and a live writer's lock is never taken from it,
// with no guess from what the file holds or how old it is. The holder removes
// the file as it lets go.
#pragma once

#include <string>

class LockFile {
public:
    // Waits until the lock is free and takes it, making the file when there
    // is none. Not held when no lock file can be made or opened there, or
    // when something else than a regular file has its name.
    explicit LockFile(const std::string& path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    std::string path_;
    int fd_ = -1;
    bool locked_ = false;  // false on a file system without such locks
};
