// Writes that fail part way, as a full disk or a failing drive makes them
// fail: whichever call of a save fails, a record written in place and a file
// replaced whole are left as they were, never part old and part new, and
// nothing of the save stays behind.
#include "platform/core/Exceptions.h"
#include "platform/core/RecordFile.h"
#include "platform/core/TextFile.h"
#include "tests/support/Sandbox.h"
#include "tests/support/UnusualFiles.h"
#include "tests/support/WriteDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

using FailedWrites = Sandbox;

// The names in a folder, sorted: a temporary file left behind shows here.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct stat Stat(const char* path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path, &info), 0) << path;
    return info;
}

bool Write(RecordFile& file, long long offset, const std::string& bytes) {
    return file.WriteAt(offset, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST_F(FailedWrites, ARecordThatFailsPartWayGetsItsOldBytesBack) {
    const std::string old = "aaaabbbbcccc";
    const struct {
        const char* what;
        long long offset;
    } places[] = {
        {"inside the file", 4},
        {"over the file's end", 10},
        {"past the file's end", 16},
    };
    for (const auto& place : places) {
        for (const int error : {ENOSPC, EIO}) {
            SCOPED_TRACE(std::string(place.what) + ", error " + std::to_string(error));
            WriteFile("data.dat", old);
            RecordFile file("data.dat", RecordFile::Mode::ReadWrite);
            ASSERT_TRUE(file.IsOpen());
            {
                const FailingWrites failing(WriteCall::Write, 1, error);
                EXPECT_FALSE(Write(file, place.offset, "WXYZ"));
                EXPECT_TRUE(failing.Failed());
            }
            EXPECT_EQ(ReadFile("data.dat"), old);
            EXPECT_EQ(file.Size(), static_cast<long long>(old.size()));
            // The next write goes through as ever.
            EXPECT_TRUE(Write(file, 4, "WXYZ"));
            EXPECT_EQ(ReadFile("data.dat"), "aaaaWXYZcccc");
        }
    }
}

// Each way a file is replaced, under a failure of each of the calls that
// change files: the old file stays whole, and the failure is told as one of
// writing. Each way writes its bytes through to the disk before it counts as
// saved, so a full disk that shows only then is told too.
TEST_F(FailedWrites, AWholeFileSaveThatFailsAnywhereLeavesTheOldFile) {
    const std::string old = "the old contents\r\n";
    struct Way {
        const char* what;
        std::function<void()> prepare;
        fs::path target;
        std::set<WriteCall> makes;  // the calls that the way makes
    };
    const std::set<WriteCall> replaced = {WriteCall::Write, WriteCall::Sync, WriteCall::Rename},
                              inPlace = {WriteCall::Write, WriteCall::Sync, WriteCall::Truncate};
    const Way ways[] = {
        {"a new file in its place", [&] { WriteFile("data.txt", old); }, "data.txt", replaced},
        {"rewritten in place in a read-only folder",
         [&] {
             fs::create_directory("shared");
             WriteFile("shared/data.txt", old);
             fs::permissions("shared", fs::perms::owner_read | fs::perms::owner_exec);
         },
         "shared/data.txt", inPlace},
        {"rewritten in place for its second name",
         [&] {
             WriteFile("data.txt", old);
             fs::create_hard_link("data.txt", "other name.txt");
         },
         "data.txt", inPlace},
    };
    const WriteCall calls[] = {WriteCall::Write, WriteCall::Sync, WriteCall::Truncate,
                               WriteCall::Rename};
    const WithoutPermissionOverride asAnyUser;
    for (const Way& way : ways) {
        for (const WriteCall call : calls) {
            for (const std::string bytes : {"new", "new contents, longer than the old ones\r\n"}) {
                SCOPED_TRACE(std::string(way.what) + ", failed " + NameOf(call) + ", " +
                             std::to_string(bytes.size()) + " bytes");
                for (const fs::directory_entry& e : fs::directory_iterator(".")) {
                    fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
                    fs::remove_all(e.path());
                }
                way.prepare();
                const fs::path folder =
                    way.target.parent_path().empty() ? fs::path(".") : way.target.parent_path();
                const std::vector<std::string> before = Names(folder);

                SaveFailure failure = SaveFailure::None;
                bool saved;
                bool failed;
                {
                    const FailingWrites failing(call, 1);
                    saved = WriteWholeFile(way.target, bytes, &failure);
                    failed = failing.Failed();
                }
                EXPECT_EQ(failed, way.makes.count(call) == 1);
                EXPECT_EQ(saved, !failed);
                EXPECT_EQ(failure, failed ? SaveFailure::Write : SaveFailure::None);
                EXPECT_EQ(ReadFile(way.target), failed ? old : bytes);
                EXPECT_EQ(Names(folder), before);
            }
        }
    }
}

// Where the folder will not let the new file take the old one's place (the
// file is a mount point of its own, as a file a container is given, or the
// folder refuses the change), the file is rewritten in place instead, and a
// file that is not there yet cannot be made. Nothing of the save stays
// behind.
TEST_F(FailedWrites, ARenameTheFolderRefusesIsSavedInPlace) {
    const std::string old = "the old contents\r\n";
    const struct {
        const char* what;
        int error;
        bool replacing;
        bool saved;
        SaveFailure failure;
    } cases[] = {
        {"a mount point", EBUSY, true, true, SaveFailure::None},
        {"a folder the user may not write", EACCES, true, true, SaveFailure::None},
        {"a shared folder that keeps its files", EPERM, true, true, SaveFailure::None},
        {"a full disk", ENOSPC, true, false, SaveFailure::Write},
        {"a new file", EBUSY, false, false, SaveFailure::Create},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("data.txt");
        if (c.replacing)
            WriteFile("data.txt", old);
        const auto inode = [] { return fs::exists("data.txt") ? Stat("data.txt").st_ino : 0; };
        const ino_t before = inode();
        SaveFailure failure = SaveFailure::None;
        bool saved;
        {
            const FailingWrites failing(WriteCall::Rename, 1, c.error);
            saved = WriteWholeFile("data.txt", "new", &failure);
            EXPECT_TRUE(failing.Failed());
        }
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(ReadFile("data.txt"), c.saved ? "new" : c.replacing ? old : "");
        EXPECT_EQ(inode(), before);
        EXPECT_EQ(Names("."),
                  c.replacing ? std::vector<std::string>{"data.txt"} : std::vector<std::string>{});
    }
}

TEST_F(FailedWrites, ATextFileThatCannotBeWrittenIsToldAsAWrite) {
    WriteFile("notes.txt", "old\r\n");
    const FailingWrites failing(WriteCall::Sync, 1);
    try {
        SaveLinesToFile("notes.txt", {"new"});
        ADD_FAILURE() << "saved";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot write file \"notes.txt\"");
    }
    EXPECT_EQ(ReadFile("notes.txt"), "old\r\n");
}

}  // namespace
