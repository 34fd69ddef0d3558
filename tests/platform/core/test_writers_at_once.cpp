// Two writers of one file at once, as the diary and the alarm (or two copies
// of a program) may be: a whole-file save at work keeps its temporary file
// from another save of the same file, however long it takes; and the
// settings store's lock is a regular file of its own name, never something
// planted in its place.
#include "platform/core/Clock.h"
#include "platform/core/RecordFile.h"
#include "platform/core/SettingsFile.h"
#include "tests/support/Sandbox.h"
#include "tests/support/UnusualFiles.h"
#include "tests/support/WriteDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

using WritersAtOnce = Sandbox;

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator("."))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Makes the temporary files beside the working folder's files look two
// minutes old, as those of a save that takes long (a slow disk).
void AgeTemporaryFiles() {
    const long long then = Clock::Now().toSecsSinceEpoch() - 120;
    const timespec times[2] = {{then, 0}, {then, 0}};
    for (const std::string& name : Names())
        if (name.ends_with(".tmp")) {
            EXPECT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        }
}

// A second save of the file comes while the first is writing its temporary
// file (held at its way to the disk, as on a slow one): it leaves the
// first's alone and takes a fresh name of its own. Both end well; the later
// one to finish leaves its bytes.
TEST_F(WritersAtOnce, ASaveAtWorkKeepsItsTemporaryFileFromAnotherSave) {
    WriteFile("data.dat", "old");
    bool otherSaved = false;
    bool firstSaved;
    {
        const HeldWrites held(
            WriteCall::Sync,
            [&] {
                AgeTemporaryFiles();
                otherSaved = WriteWholeFile("data.dat", "the other save");
            },
            [](int) { return true; });
        firstSaved = WriteWholeFile("data.dat", "the first save");
    }
    EXPECT_TRUE(otherSaved);
    EXPECT_TRUE(firstSaved);
    EXPECT_EQ(ReadFile("data.dat"), "the first save");
    EXPECT_EQ(Names(), std::vector<std::string>{"data.dat"});
}

// Whatever else has the name of the store's lock file is never followed nor
// used as the lock: the store is then not written, and nothing is made
// where a planted link points.
TEST_F(WritersAtOnce, TheSettingsLockIsNeverAPlantedLinkOrFifo) {
    const struct {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"a link to no file yet", [] { fs::create_symlink("made.lock", "store.conf.lock"); }},
        {"a FIFO", [] { ASSERT_TRUE(MakeFifo("store.conf.lock")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : Names())
            fs::remove(name);
        WriteFile("store.conf", "[General]\nLocation=Karachi\n");
        c.plant();
        const QString store = QDir::current().filePath("store.conf");
        EXPECT_FALSE(SettingsFile::Write(store, SettingsFile::TopSection, "Location", "Pune"));
        EXPECT_EQ(ReadFile("store.conf"), "[General]\nLocation=Karachi\n");
        EXPECT_FALSE(fs::exists(fs::symlink_status("made.lock")));
    }
}

}  // namespace
