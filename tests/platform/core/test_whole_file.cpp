#include "platform/core/Clock.h"
#include "platform/core/RecordFile.h"
#include "tests/support/Sandbox.h"
#include "tests/support/UnusualFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using WholeFile = Sandbox;

fs::perms Mode(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::all;
}

struct stat Stat(const char* path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path, &info), 0) << path;
    return info;
}

TEST_F(WholeFile, ReplacesTheFileAndKeepsItsMode) {
    WriteFile("data.dat", "old");
    fs::permissions("data.dat", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteWholeFile("data.dat", "new contents"));
    EXPECT_EQ(ReadFile("data.dat"), "new contents");
    EXPECT_EQ(Mode("data.dat"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(FileExists("data.dat.tmp"));

    ASSERT_TRUE(WriteWholeFile("fresh.dat", "made"));  // a new file is simply made
    EXPECT_EQ(ReadFile("fresh.dat"), "made");
}

TEST_F(WholeFile, AReadOnlyFileIsNotReplaced) {
    WriteFile("data.dat", "old");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    fs::permissions("data.dat", readOnly);
    EXPECT_FALSE(WriteWholeFile("data.dat", "new"));
    EXPECT_EQ(ReadFile("data.dat"), "old");
    EXPECT_EQ(Mode("data.dat"), readOnly);
    EXPECT_FALSE(FileExists("data.dat.tmp"));
}

TEST_F(WholeFile, ALinkIsFollowedAndStaysALink) {
    fs::create_directories("store/deeper");
    WriteFile("store/deeper/data.dat", "old");
    fs::create_symlink("deeper/data.dat", "store/relative.dat");  // relative to its own folder
    fs::create_symlink(fs::absolute("store/relative.dat"), "data.dat");
    fs::create_symlink("store/deeper/missing.dat", "dangling.dat");

    const struct {
        const char* link;
        const char* target;
    } cases[] = {
        {"data.dat", "store/deeper/data.dat"},            // through two links
        {"dangling.dat", "store/deeper/missing.dat"},     // the target is made
        {"store/relative.dat", "store/deeper/data.dat"},  // a link in another folder
    };
    for (const auto& c : cases) {
        const fs::path before = fs::read_symlink(c.link);
        ASSERT_TRUE(WriteWholeFile(c.link, c.link)) << c.link;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.link;
        EXPECT_EQ(fs::read_symlink(c.link), before) << c.link;
        EXPECT_EQ(ReadFile(c.target), c.link) << c.link;
        EXPECT_FALSE(FileExists("store/deeper/data.dat.tmp"));
    }

    // A read-only target behind a link is not replaced either.
    fs::permissions("store/deeper/data.dat", fs::perms::owner_read);
    EXPECT_FALSE(WriteWholeFile("data.dat", "new"));
    EXPECT_EQ(ReadFile("store/deeper/data.dat"), "store/relative.dat");
}

// Saved by the administrator (or by anyone who may write a file another
// owns), a file stays its owner's, with its group and its mode.
TEST_F(WholeFile, ASaveKeepsTheFilesOwnerGroupAndMode) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        GTEST_SKIP() << "only the administrator can make a file of another user here";
    WriteFile("0.msg", "old");
    ASSERT_EQ(::chown("0.msg", nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod("0.msg", 0640), 0);
    ASSERT_TRUE(WriteWholeFile("0.msg", "new"));
    EXPECT_EQ(ReadFile("0.msg"), "new");
    struct stat saved = Stat("0.msg");
    EXPECT_EQ(saved.st_uid, nobody->pw_uid);
    EXPECT_EQ(saved.st_gid, nobody->pw_gid);
    EXPECT_EQ(saved.st_mode & 07777, 0640u);

    // A user who may write the file but not give a new one to its owner:
    // the file itself is rewritten, so it stays the owner's.
    ASSERT_EQ(::chmod("0.msg", 0666), 0);
    const ino_t inode = saved.st_ino;
    {
        const WithoutGivingFilesAway asAnyUser;
        ASSERT_TRUE(WriteWholeFile("0.msg", "newer"));
    }
    EXPECT_EQ(ReadFile("0.msg"), "newer");
    saved = Stat("0.msg");
    EXPECT_EQ(saved.st_ino, inode);
    EXPECT_EQ(saved.st_uid, nobody->pw_uid);
    EXPECT_EQ(saved.st_mode & 07777, 0666u);
    EXPECT_EQ(fs::hard_link_count("0.msg"), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

// A file with a second name (a hard link) is rewritten in place, so both
// names show the new bytes.
TEST_F(WholeFile, AFileWithASecondNameChangesUnderBoth) {
    fs::create_directory("backup");
    WriteFile("sched.dat", "the old schedule");
    fs::create_hard_link("sched.dat", "backup/sched.dat");
    for (const std::string bytes : {"a new schedule, longer than the old one", "short"}) {
        ASSERT_TRUE(WriteWholeFile("sched.dat", bytes));
        EXPECT_EQ(ReadFile("sched.dat"), bytes);
        EXPECT_EQ(ReadFile("backup/sched.dat"), bytes);
        EXPECT_EQ(fs::hard_link_count("sched.dat"), 2u);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

// What a save killed half way left of the file, and only that, goes when the
// file is next saved.
TEST_F(WholeFile, TemporaryFilesThatKilledSavesLeftGoAtTheNextSave) {
    const long long now = Clock::Now().toSecsSinceEpoch();
    const auto setAge = [now](const char* name, long long seconds) {
        const timespec times[2] = {{now - seconds, 0}, {now - seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, name, times, AT_SYMLINK_NOFOLLOW), 0) << name;
    };
    struct Case {
        const char* name;
        bool removed;
    };
    const Case files[] = {
        {"0.msg.Ab3xYz.tmp", true},   // left two minutes ago
        {"0.msg.q9W8e7.tmp", true},   // and another
        {"0.msg.Ab3xY.tmp", false},   // not of the form: five letters
        {"0.msg.Ab3x-z.tmp", false},  // a sign among them
        {"0.msg.Ab3xYz.tmp.tmp", false},
        {"0.msg.Ab3xYz.bak", false},
        {"10.msg.Ab3xYz.tmp", false},  // another file's
        {"0.msg", false},
    };
    for (const Case& c : files) {
        WriteFile(c.name, c.name);
        setAge(c.name, 120);
    }
    // Another save of the same file, at work just now or for longer.
    WriteFile("0.msg.Fresh1.tmp", "fresh");
    setAge("0.msg.Fresh1.tmp", 10);
    WriteFile("0.msg.Busy01.tmp", "busy");
    setAge("0.msg.Busy01.tmp", 120);
    const int busy = ::open("0.msg.Busy01.tmp", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    // Things of that name that are no temporary file of this user's.
    WriteFile("victim.dat", "victim");
    fs::create_symlink("victim.dat", "0.msg.Link01.tmp");
    setAge("0.msg.Link01.tmp", 120);
    fs::create_directory("0.msg.Fold01.tmp");
    setAge("0.msg.Fold01.tmp", 120);
    const passwd* nobody = ::getpwnam("nobody");
    const bool others = ::geteuid() == 0 && nobody;
    if (others) {
        WriteFile("0.msg.Other1.tmp", "another user's");
        ASSERT_EQ(::chown("0.msg.Other1.tmp", nobody->pw_uid, nobody->pw_gid), 0);
        setAge("0.msg.Other1.tmp", 120);
    }

    ASSERT_TRUE(WriteWholeFile("0.msg", "the note"));
    ::close(busy);
    EXPECT_EQ(ReadFile("0.msg"), "the note");
    for (const Case& c : files) {
        if (c.removed) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(c.name))) << c.name;
        } else {
            EXPECT_TRUE(fs::exists(fs::symlink_status(c.name))) << c.name;
        }
    }
    for (const char* kept : {"0.msg.Fresh1.tmp", "0.msg.Busy01.tmp", "0.msg.Link01.tmp",
                             "0.msg.Fold01.tmp", "victim.dat"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;
    EXPECT_EQ(ReadFile("victim.dat"), "victim");
    if (others) {
        EXPECT_TRUE(fs::exists("0.msg.Other1.tmp"));
    }
}

}  // namespace
