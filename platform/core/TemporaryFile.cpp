#include "platform/core/TemporaryFile.h"

#include "platform/core/Clock.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TemporaryFile {

namespace {

namespace fs = std::filesystem;

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kFreshLength = 6;
constexpr const char* kEnding = ".tmp";
// How long a temporary file must have been left unchanged before it counts
// as left behind: a save writes its own within moments.
constexpr long long kLeftForSeconds = 60;

// Six letters or digits, different at every call.
std::string FreshPart() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string part(kFreshLength, ' ');
    for (char& c : part)
        c = kLetters[pick(random)];
    return part;
}

bool IsFreshPart(std::string_view part) {
    return part.size() == kFreshLength &&
           part.find_first_not_of(std::string_view(kLetters, sizeof kLetters - 1)) ==
               std::string_view::npos;
}

// Whether `name` is a temporary file's name for the file named `file`.
bool IsTemporaryOf(std::string_view name, std::string_view file) {
    const std::string_view ending(kEnding);
    if (name.size() != file.size() + 1 + kFreshLength + ending.size() || !name.starts_with(file) ||
        name[file.size()] != '.' || !name.ends_with(ending))
        return false;
    return IsFreshPart(name.substr(file.size() + 1, kFreshLength));
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether a temporary file is left behind: see RemoveStale.
bool LeftBehind(const struct stat& info) {
    const long long now = Clock::Now().toSecsSinceEpoch();
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
           now - static_cast<long long>(info.st_mtim.tv_sec) > kLeftForSeconds;
}

void RemoveIfLeftBehind(const fs::path& path) {
    // Looked at before it is opened: opening a device alone may act on it.
    struct stat named;
    if (::lstat(path.c_str(), &named) != 0 || !LeftBehind(named))
        return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat open;
    // A save still at work holds its lock; the lock taken here keeps a new
    // one from starting on this file before it is gone.
    if (::fstat(fd, &open) == 0 && SameFile(open, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && SameFile(open, named))
        ::unlink(path.c_str());
    ::close(fd);
}

}  // namespace

int Create(const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + "." + FreshPart() + kEnding;
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

void RemoveStale(const std::string& target) {
    const fs::path path(target);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string file = path.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsTemporaryOf(name, file))
            RemoveIfLeftBehind(it->path());
    }
}

}  // namespace TemporaryFile
