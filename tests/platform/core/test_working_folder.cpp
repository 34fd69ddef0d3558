/*
 * Tests how an installed program finds its shipped data, makes and seeds the user's data folder
 * and moves into it. The fixture lays out an install prefix with shipped files and an empty home
 * inside the sandbox, points HOME there and unsets XDG_DATA_HOME, so the user folder defaults to
 * home/.local/share/miravel. Each test then calls the folder functions with a program folder,
 * either the prefix's bin or a build tree. It checks the returned path, the current folder, the
 * files copied and the modes of the folders made.
 */
#include "platform/core/WorkingFolder.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/Sandbox.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

// An installed program's world in the sandbox: prefix/bin, the shipped data
// in prefix/share/miravel, and a home folder of its own that holds nothing.
class WorkingFolderTest : public Sandbox {
protected:
    void SetUp() override {
        Sandbox::SetUp();
        fs::create_directories("prefix/bin");
        fs::create_directories("prefix/share/miravel");
        fs::create_directories("home");
        for (const auto& [name, bytes] : kShipped)
            WriteFile("prefix/share/miravel/" + name, bytes);
        // Taken after Sandbox::SetUp, this is the folder each test starts in; comparing
        // QDir::currentPath() with it shows whether the working folder was changed.
        sandbox = QDir::currentPath();
        env.Set("HOME", (sandbox + "/home").toUtf8());
        env.Unset("XDG_DATA_HOME");
    }

    QString Bin() const { return sandbox + "/prefix/bin"; }
    // The expected user folder while XDG_DATA_HOME is unset: HOME plus .local/share/miravel.
    std::string UserFolder() const { return sandbox.toStdString() + "/home/.local/share/miravel"; }

    // Maps each name directly in `folder` (not its subfolders) to its bytes, so a whole folder can
    // be compared with kShipped in one check.
    static Files Read(const std::string& folder) {
        Files files;
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = ReadFile(entry.path().string());
        return files;
    }
    // Masked to the permission bits so comparisons ignore file type and special bits.
    static fs::perms Mode(const std::string& path) {
        return fs::status(path).permissions() & fs::perms::all;
    }

    // Compared exactly with the seeded user folder, so every shipped file must appear here with
    // its bytes.
    const Files kShipped = {{"events.dat", std::string(602, 'h')},
                            {"gevents.dat", std::string(602, 'g')},
                            {"kestrun32.dat", std::string(120, 'k')},
                            {"msg.dat", "Welcome\r\n"},
                            {"start.wav", "RIFF chime"}};
    QString sandbox;
    EnvironmentGuard env;
};

TEST_F(WorkingFolderTest, FromTheBuildTreeNothingChanges) {
    fs::create_directories("build/diary");
    // A folder with no share/miravel beside it yields no shipped data, so nothing is settled and
    // no folder is made under home.
    EXPECT_EQ(ShippedDataFolder(sandbox + "/build/diary"), "");
    EXPECT_EQ(SettleWorkingFolder(sandbox + "/build/diary"), "");
    EXPECT_EQ(QDir::currentPath(), sandbox);
    EXPECT_FALSE(fs::exists("home/.local"));
    // The test program itself lies in the build tree.
    EXPECT_EQ(InstalledWorkingFolder(), "");
}

TEST_F(WorkingFolderTest, InstalledTheUsersFolderIsMadeSeededAndEntered) {
    EXPECT_EQ(ShippedDataFolder(Bin()), sandbox + "/prefix/share/miravel");
    const QString folder = SettleWorkingFolder(Bin());
    EXPECT_EQ(folder.toStdString(), UserFolder());
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_EQ(Read(UserFolder()), kShipped);
    // Made for the user alone, like the base folders above it.
    for (const char* made : {"/home/.local", "/home/.local/share", "/home/.local/share/miravel"})
        EXPECT_EQ(Mode(sandbox.toStdString() + made), fs::perms::owner_all) << made;
}

// The user folder already exists with mode 0750, holds a changed events.dat, an extra file and a
// dangling link named like a shipped file.
TEST_F(WorkingFolderTest, TheUsersFilesAreKeptAndOnlyMissingOnesCopied) {
    fs::create_directories(UserFolder());
    fs::permissions(UserFolder(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    WriteFile(UserFolder() + "/events.dat", "my own events");
    WriteFile(UserFolder() + "/sched.dat", "my schedule");
    fs::create_symlink("/nonexistent/kestrun32.dat", UserFolder() + "/kestrun32.dat");

    ::testing::internal::CaptureStderr();
    // Stderr is captured to prove that neither kept files nor the dangling link cause a warning.
    ASSERT_EQ(SettleWorkingFolder(Bin()).toStdString(), UserFolder());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // nothing to complain of
    Files expected = kShipped;
    expected["events.dat"] = "my own events";
    expected["sched.dat"] = "my schedule";
    // The link is not replaced by the shipped copy; reading a dangling link gives empty bytes.
    expected["kestrun32.dat"] = "";  // the dangling link, still dangling
    EXPECT_EQ(Read(UserFolder()), expected);
    EXPECT_TRUE(fs::is_symlink(UserFolder() + "/kestrun32.dat"));
    // A folder that was there keeps the mode its user gave it.
    EXPECT_EQ(Mode(UserFolder()),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST_F(WorkingFolderTest, TheDataHomeFollowsTheDesktopsVariable) {
    const struct {
        const char* dataHome;  // nullptr: unset
        std::string folder;
    } cases[] = {
        {nullptr, UserFolder()},
        {"", UserFolder()},
        {"relative/data", UserFolder()},  // only an absolute one counts
        {"/srv/data/", "/srv/data/miravel"},
    };
    for (const auto& c : cases) {
        if (c.dataHome)
            env.Set("XDG_DATA_HOME", c.dataHome);
        else
            env.Unset("XDG_DATA_HOME");
        EXPECT_EQ(UserDataFolder().toStdString(), c.folder) << (c.dataHome ? c.dataHome : "unset");
    }
}

TEST_F(WorkingFolderTest, AFolderThatCannotBeMadeLeavesTheProgramWhereItStarted) {
    fs::create_directories("home/.local/share");
    // A plain file where the user folder belongs makes creating it fail; the file must survive
    // untouched.
    WriteFile(UserFolder(), "a file where the folder belongs");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SettleWorkingFolder(Bin()), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Cannot make the data folder " + UserFolder() + "\n");
    EXPECT_EQ(QDir::currentPath(), sandbox);
    EXPECT_EQ(ReadFile(UserFolder()), "a file where the folder belongs");
}

}  // namespace
