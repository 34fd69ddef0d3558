#include "tests/support/LockWaiters.h"

#include <cstdio>
#include <fstream>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// A waiter's line reads "1: -> FLOCK  ADVISORY  WRITE 4242 fe:00:10954731 0 EOF":
// the device as major:minor in hexadecimal, then the inode.
bool SomeoneWaits(const struct stat& file) {
    char id[64];
    std::snprintf(id, sizeof id, " %02x:%02x:%llu ", ::major(file.st_dev), ::minor(file.st_dev),
                  static_cast<unsigned long long>(file.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
        if (line.find(" -> ") != std::string::npos && line.find(id) != std::string::npos)
            return true;
    return false;
}

}  // namespace

bool SomeoneWaitsToLock(int fd) {
    struct stat file;
    return ::fstat(fd, &file) == 0 && SomeoneWaits(file);
}

bool SomeoneWaitsToLock(const std::string& path) {
    struct stat file;
    return ::stat(path.c_str(), &file) == 0 && SomeoneWaits(file);
}
