/*
 * Linux helpers that set up hard conditions for file tests: special files, a per-process limit on
 * file size, a small private tmpfs, and scoped removal of the capabilities that let the
 * administrator bypass permissions or change owners. Each class changes process or thread state in
 * its constructor and puts back what it saved in its destructor; where the change could not be
 * made, the destructor leaves things alone.
 */
#include "tests/support/UnusualFiles.h"

#include <cerrno>
#include <cstring>

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

bool MakeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0644) == 0;
}

bool MakeNullDevice(const std::string& path) {
    // Major 1, minor 3 is the Linux null device; making a character device needs CAP_MKNOD, so
    // ordinary users get false.
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

FileSizeLimit::FileSizeLimit(long long bytes) {
    // SIGXFSZ is ignored so that a write past the limit fails with EFBIG instead of killing the
    // process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &oldAction_);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    // Only the soft limit changes; the hard limit is kept, so the destructor can raise the soft
    // limit back.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::sigaction(SIGXFSZ, &oldAction_, nullptr);
}

SmallDisk::SmallDisk(const std::string& path, int kilobytes) : path_(path) {
    // The folder must be new: an existing path makes mkdir fail, why_ is set, and Mounted() is
    // false.
    if (::mkdir(path.c_str(), 0755) != 0) {
        why_ = "cannot make " + path + ": " + std::strerror(errno);
        return;
    }
    // A mount namespace of this thread's own, whose mounts no one else sees.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why_ = std::string("no mount namespace of its own: ") + std::strerror(errno);
        return;
    }
    // For example, 64 kilobytes gives the option string size=64k.
    const std::string size = "size=" + std::to_string(kilobytes) + "k";
    if (::mount("tmpfs", path.c_str(), "tmpfs", 0, size.c_str()) != 0)
        why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH unmounts lazily, so a file still open on the disk does not block it; the folder
    // itself stays.
    if (Mounted())
        ::umount2(path_.c_str(), MNT_DETACH);
}

namespace {

// The capabilities through which the administrator passes file permissions.
constexpr unsigned kOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool Capabilities(__user_cap_data_struct (&data)[2], bool set) {
    // Version 3 uses two 32-bit words per set: capabilities 0 to 31 in data[0], 32 to 63 in
    // data[1]. The same layout serves capget and capset.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

// Takes the capabilities out of the thread's effective set, keeping the
// set before in `effective`; whether they were taken.
bool GiveUp(unsigned capabilities, unsigned (&effective)[2]) {
    __user_cap_data_struct data[2]{};
    if (!Capabilities(data, false))
        return false;
    effective[0] = data[0].effective;
    effective[1] = data[1].effective;
    // Only the low word is masked; every capability passed here (the DAC overrides, FOWNER, CHOWN)
    // is below 32.
    data[0].effective &= ~capabilities;
    return Capabilities(data, true);
}

void TakeBack(const unsigned (&effective)[2]) {
    __user_cap_data_struct data[2]{};
    if (!Capabilities(data, false))
        return;
    // Only the effective sets are restored; the permitted set was never narrowed, so the
    // capabilities given up can be raised again.
    data[0].effective = effective[0];
    data[1].effective = effective[1];
    Capabilities(data, true);
}

}  // namespace

WithoutPermissionOverride::WithoutPermissionOverride() {
    // changed_ stays false when capget or capset fails, and the destructor then restores nothing.
    changed_ = GiveUp(kOverrides, effective_);
}

WithoutPermissionOverride::~WithoutPermissionOverride() {
    if (changed_)
        TakeBack(effective_);
}

WithoutGivingFilesAway::WithoutGivingFilesAway() {
    changed_ = GiveUp(1u << CAP_CHOWN, effective_);
}

WithoutGivingFilesAway::~WithoutGivingFilesAway() {
    if (changed_)
        TakeBack(effective_);
}
