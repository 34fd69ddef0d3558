#include "tests/support/LockWaiters.h"

#include <fstream>

#include <sys/stat.h>

namespace {

// A waiter's line reads "1: -> FLOCK  ADVISORY  WRITE 4242 fe:00:10954731 0 EOF":
// the device, then the inode. The inode alone is looked for: on a layered
// file system the device shown there may differ from the one stat tells.
bool SomeoneWaits(const struct stat& file) {
    const std::string inode = ":" + std::to_string(file.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
        if (line.find(" -> ") != std::string::npos && line.find(inode) != std::string::npos)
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
