// Reading and replacing whole files (declared in RecordFile.h).
#include "platform/core/RecordFile.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TemporaryFile.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The file that a path finally names: symbolic links are followed, a
// relative one from the folder of the link, at most as many as the system
// follows itself.
fs::path FinalTarget(fs::path path) {
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(path, ec); ++hops) {
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// Whether the user may write an existing file: someone may write it and the
// system lets this user do so. A file made read-only stays read-only, also
// for the administrator, whom the system itself would let through.
bool MayWrite(const fs::path& path, const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// Whether a failure to make or rename a file tells that the folder, not the
// file, refuses the change (a folder the user may not write, a file that is
// a mount point of its own).
bool FolderRefuses(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == EBUSY;
}

// The new file takes the old one's owner, group and mode. False when they
// cannot be kept: only the administrator may give a file to someone else.
bool KeepOwnerAndMode(int fd, const struct stat& old) {
    struct stat made;
    if (::fstat(fd, &made) != 0)
        return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    // After the owner, whose change takes the set-user and set-group bits.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes the bytes from the start of the open file, cuts it after them and
// writes it through to the disk.
bool Replace(int fd, const std::string& bytes) {
    return RegularFile::WriteAt(fd, 0, bytes.data(), bytes.size()) &&
           RegularFile::Truncate(fd, static_cast<long long>(bytes.size())) && RegularFile::Sync(fd);
}

// Writes the bytes over the regular file itself, under its lock, so that it
// stays the same file: its owner, its mode and its other names (hard links)
// stay. When that fails part way, its old bytes are put back (they fit where
// they were).
SaveFailure RewriteInPlace(const fs::path& target, const std::string& bytes) {
    const int fd = RegularFile::Open(target.c_str(), O_RDWR);
    if (fd < 0)
        return SaveFailure::Create;
    bool read, written;
    {
        const RegularFile::Lock lock(fd);
        std::string old;
        read = RegularFile::ReadToEnd(fd, old);
        written = read && Replace(fd, bytes);
        if (read && !written)
            Replace(fd, old);
    }
    written = ::close(fd) == 0 && written;
    return !read ? SaveFailure::Create : written ? SaveFailure::None : SaveFailure::Write;
}

SaveFailure Save(const fs::path& target, const std::string& bytes) {
    // A device or a FIFO under the name is never replaced by a file.
    if (!RegularFile::IsRegularOrMissing(target.c_str()))
        return SaveFailure::Create;
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !MayWrite(target, old))
        return SaveFailure::Create;
    TemporaryFile::RemoveStale(target);
    // A new file in its place would leave the file's other names on the old
    // bytes.
    if (replacing && old.st_nlink > 1)
        return RewriteInPlace(target, bytes);

    std::string temp;
    const int fd = TemporaryFile::Create(target, temp);
    if (fd < 0)  // a folder the user may not write: the file itself is rewritten
        return replacing && FolderRefuses(errno) ? RewriteInPlace(target, bytes)
                                                 : SaveFailure::Create;
    if (replacing && !KeepOwnerAndMode(fd, old)) {
        ::close(fd);
        ::unlink(temp.c_str());
        return RewriteInPlace(target, bytes);
    }
    // Written through before it takes the file's place: a full disk that
    // shows only now leaves the old file.
    bool written = RegularFile::WriteAt(fd, 0, bytes.data(), bytes.size()) && RegularFile::Sync(fd);
    written = ::close(fd) == 0 && written;
    if (written && RegularFile::Rename(temp.c_str(), target.c_str()))
        return SaveFailure::None;
    const int error = errno;
    ::unlink(temp.c_str());
    if (written && FolderRefuses(error))
        return replacing ? RewriteInPlace(target, bytes) : SaveFailure::Create;
    return SaveFailure::Write;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const int fd = RegularFile::Open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    const bool ok = RegularFile::ReadToEnd(fd, bytes);
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, SaveFailure* failure) {
    const SaveFailure result = Save(FinalTarget(path), bytes);
    if (failure)
        *failure = result;
    return result == SaveFailure::None;
}
