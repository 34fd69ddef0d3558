#include "platform/core/LockFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the name still leads to the open file.
bool Names(const std::string& path, int fd) {
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

LockFile::LockFile(const std::string& path) : path_(path) {
    // A holder lets go by removing the file first: a lock taken on a file
    // that no longer has the name counts for nothing, and the name's new
    // file is tried instead.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0)
            return;
        struct stat info;
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return;
        }
        int result;
        do
            result = ::flock(fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        // On a file system without such locks the holder goes on unlocked.
        const bool locked = result == 0;
        if (!locked || Names(path, fd)) {
            fd_ = fd;
            locked_ = locked;
            return;
        }
        ::close(fd);
    }
}

LockFile::~LockFile() {
    if (fd_ < 0)
        return;
    if (locked_ && Names(path_, fd_))
        ::unlink(path_.c_str());
    ::close(fd_);
}
