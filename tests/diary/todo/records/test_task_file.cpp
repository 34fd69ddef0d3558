/*
 * Checks the task file and the note files that go with its tasks. Each record packs to 84 bytes in
 * a fixed little-endian layout. Appends go after the last whole record and take that slot as their
 * index. A write in place keeps the file's size, while slots past the records, and files that
 * cannot be opened or created, are refused with a box. Readers drop only a torn tail. Note files
 * are saved with CRLF line ends and read leniently, raise exceptions when they fail, and a note
 * left under a number that a new append takes is moved aside.
 */
#include "diary/todo/records/TaskFile.h"
#include "platform/core/Exceptions.h"
#include "tests/support/Sandbox.h"
#include "tests/support/UnusualFiles.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Sandbox supplies ReadFile, WriteFile, the responder that records boxes, and the clock.
class TaskFileTest : public Sandbox {
protected:
    static std::string Bytes(const TTaskRecord& record) {
        const TaskRecordBytes packed = PackTaskRecord(record);
        return std::string(packed.begin(), packed.end());
    }
    // Every record built here is due on 3 Rajjab 1448 and filed on 2 Rajjab 1448, built with
    // TMisri::Raw.
    static TTaskRecord Task(const AnsiString& text, std::int32_t index = 0) {
        TTaskRecord r;
        r.index = index;
        r.text = text;
        r.dueDate = TMisri::Raw(3, 7, 1448);
        r.taskDate = TMisri::Raw(2, 7, 1448);
        return r;
    }
    // Reads a little-endian 32-bit integer by shifting in the highest byte first; the bytes 04 03
    // 02 01 give 0x01020304.
    static std::int32_t Int32At(const std::string& b, std::size_t at) {
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
        return static_cast<std::int32_t>(u);
    }
    // The low byte comes first. The cast to int16_t makes the bytes FF FF read as -1.
    static int Int16At(const std::string& b, std::size_t at) {
        return static_cast<std::int16_t>(static_cast<unsigned char>(b[at]) |
                                         (static_cast<unsigned char>(b[at + 1]) << 8));
    }
};

// The offsets are: 0 index (4 bytes); 4 priority, 6 completed and 8 deleted (2 bytes each); 10 to
// 59 the text (50 bytes); 60 the due date and 72 the task date, each as three 32-bit integers.
TEST_F(TaskFileTest, RecordLayout) {
    TTaskRecord r;
    r.index = 0x01020304;
    r.priority = 3;
    r.completed = 1;
    r.deleted = -1;
    r.text = "Buy dates";
    r.dueDate = TMisri::Raw(29, 12, 1448);
    r.taskDate = TMisri::Raw(1, 9, 30000);
    const std::string b = Bytes(r);
    ASSERT_EQ(b.size(), 84u);
    EXPECT_EQ(b.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(Int16At(b, 4), 3);
    EXPECT_EQ(Int16At(b, 6), 1);
    // The deleted flag is stored as a signed 16-bit value, so -1 survives the round trip.
    EXPECT_EQ(Int16At(b, 8), -1);
    EXPECT_EQ(b.substr(10, 10), std::string("Buy dates\0", 10));
    // Text is NUL-padded: "Buy dates" and its terminator fill bytes 10 to 19, and bytes 20 to 59
    // are zero.
    EXPECT_EQ(b.substr(20, 40), std::string(40, '\0'));
    // Dates: month, year, day.
    EXPECT_EQ(Int32At(b, 60), 12);
    EXPECT_EQ(Int32At(b, 64), 1448);
    EXPECT_EQ(Int32At(b, 68), 29);
    EXPECT_EQ(Int32At(b, 72), 9);
    // A task-date year of 30000 is stored as given.
    EXPECT_EQ(Int32At(b, 76), 30000);
    EXPECT_EQ(Int32At(b, 80), 1);

    // Unpacking the same bytes gives back every field.
    TaskRecordBytes packed;
    std::memcpy(packed.data(), b.data(), packed.size());
    const TTaskRecord back = UnpackTaskRecord(packed);
    EXPECT_EQ(back.index, r.index);
    EXPECT_EQ(back.priority, 3);
    EXPECT_EQ(back.completed, 1);
    EXPECT_EQ(back.deleted, -1);
    EXPECT_EQ(back.text, "Buy dates");
    EXPECT_EQ(back.dueDate, r.dueDate);
    EXPECT_EQ(back.taskDate.Year(), 30000);
}

TEST_F(TaskFileTest, TextKeepsItsTerminatorInsideTheField) {
    // 60 characters do not fit, so 49 are kept and the 50th byte of the field holds the
    // terminator. The month 7 at offset 60 shows that the due date after the field is untouched.
    const std::string b = Bytes(Task(AnsiString(60, 'x')));
    EXPECT_EQ(b.substr(10, 49), std::string(49, 'x'));
    EXPECT_EQ(b[59], '\0');
    EXPECT_EQ(Int32At(b, 60), 7);  // the due date is untouched

    // A field without a terminator reads no further than its end.
    TaskRecordBytes packed;
    std::memcpy(packed.data(), b.data(), packed.size());
    // With all 50 text bytes set to 'y' there is no terminator, and unpacking reads exactly those
    // 50 bytes.
    std::memset(packed.data() + 10, 'y', 50);
    EXPECT_EQ(UnpackTaskRecord(packed).text, AnsiString(50, 'y'));
}

// AppendTaskIndex creates the file when it is missing, and replaces the record's own index (77
// here) with the slot it lands in: 0, then 1. Two records make 168 bytes.
TEST_F(TaskFileTest, AppendsCreateTheFileAndNumberTheSlots) {
    TTaskRecord first = Task("first", 77);
    EXPECT_TRUE(WriteTaskRecord(first, AppendTaskIndex));
    EXPECT_EQ(first.index, 0);
    TTaskRecord second = Task("second");
    EXPECT_TRUE(WriteTaskRecord(second, AppendTaskIndex));
    EXPECT_EQ(second.index, 1);
    const std::string b = ReadFile(TaskFileName);
    ASSERT_EQ(b.size(), 168u);
    EXPECT_EQ(Int32At(b, 0), 0);
    EXPECT_EQ(Int32At(b, 84), 1);
    // Offset 94 is 84 + 10, the text field of the second record.
    EXPECT_EQ(b.substr(94, 7), std::string("second\0", 7));
    EXPECT_TRUE(responder->Boxes().empty());
}

// 168 bytes gives slot 2. 198 bytes also gives slot 2, because the 30-byte tail is overwritten and
// the file ends at 252. 0 and 50 bytes give slot 0. The bytes before the slot stay 0x11.
TEST_F(TaskFileTest, AnAppendGoesAfterTheLastWholeRecord) {
    const struct {
        std::size_t size;
        std::int32_t slot;
    } cases[] = {{168, 2}, {168 + 30, 2}, {0, 0}, {50, 0}};
    for (const auto& c : cases) {
        WriteFile(TaskFileName, std::string(c.size, '\x11'));
        TTaskRecord r = Task("new");
        WriteTaskRecord(r, AppendTaskIndex);
        EXPECT_EQ(r.index, c.slot) << c.size;
        const std::string b = ReadFile(TaskFileName);
        EXPECT_EQ(b.size(), static_cast<std::size_t>(c.slot + 1) * 84) << c.size;
        EXPECT_EQ(Int32At(b, static_cast<std::size_t>(c.slot) * 84), c.slot);
        EXPECT_EQ(b.substr(0, static_cast<std::size_t>(c.slot) * 84),
                  std::string(static_cast<std::size_t>(c.slot) * 84, '\x11'));
    }
}

// Writing slot 1 in place changes only that record. A deleted record keeps its slot, so the next
// append goes to slot 3.
TEST_F(TaskFileTest, AWriteInPlaceKeepsTheSizeAndTheSlot) {
    WriteFile(TaskFileName, Bytes(Task("a", 0)) + Bytes(Task("b", 1)) + Bytes(Task("c", 2)));
    TTaskRecord b = Task("b", 1);
    b.deleted = 1;
    EXPECT_TRUE(WriteTaskRecord(b, 1));
    const auto records = ReadTaskRecords();
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 3u);
    EXPECT_EQ((*records)[1].deleted, 1);
    EXPECT_EQ((*records)[1].text, "b");
    EXPECT_EQ((*records)[2].text, "c");
    // The deleted slot is not taken again.
    TTaskRecord d = Task("d");
    WriteTaskRecord(d, AppendTaskIndex);
    EXPECT_EQ(d.index, 3);
}

TEST_F(TaskFileTest, ASlotBeyondTheRecordsIsRefused) {
    const std::string before = Bytes(Task("a", 0));
    WriteFile(TaskFileName, before);
    // Each refusal returns false, leaves the record's index as it was given, shows one box with
    // caption Error, and leaves the file as it was.
    for (std::int32_t slot : {2, 5, -1}) {  // 1 would be the next slot; 2 leaves a gap
        responder->Clear();
        TTaskRecord r = Task("far");
        EXPECT_FALSE(WriteTaskRecord(r, slot));
        EXPECT_EQ(r.index, slot);
        EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Error writing to todotask.dat"});
        EXPECT_EQ(responder->Boxes()[0].caption, "Error");
    }
    EXPECT_EQ(ReadFile(TaskFileName), before);
}

// A folder named like the task file makes the append and then the read each show "Error opening
// file", and RewriteTaskRecords shows it once.
TEST_F(TaskFileTest, FilesThatCannotBeOpenedOrCreated) {
    // A folder in the file's place can be neither read nor written.
    ASSERT_TRUE(QDir().mkdir(TaskFileName));
    TTaskRecord r = Task("x");
    EXPECT_FALSE(WriteTaskRecord(r, AppendTaskIndex));
    EXPECT_FALSE(ReadTaskRecords());
    EXPECT_EQ(responder->Texts(), (std::vector<AnsiString>{"Error opening file 'todotask.dat'.",
                                                           "Error opening file 'todotask.dat'."}));
    responder->Clear();
    RewriteTaskRecords({r});
    EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Error opening file 'todotask.dat'."});

    // A working folder that has gone cannot take a new file.
    const QString gone = QDir::current().absoluteFilePath("gone");
    ASSERT_TRUE(QDir().mkdir(gone));
    ASSERT_TRUE(QDir::setCurrent(gone));
    ASSERT_TRUE(QDir().rmdir(gone));
    responder->Clear();
    EXPECT_FALSE(WriteTaskRecord(r, AppendTaskIndex));
    EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Cannot create 'todotask.dat'"});
}

// A missing file gives a value that tests false, with no box. An empty file gives an empty list.
// 83 trailing bytes, one short of a record, are dropped.
TEST_F(TaskFileTest, ReadersSkipNothingButATornTail) {
    EXPECT_FALSE(ReadTaskRecords());  // a missing file is no error
    EXPECT_TRUE(responder->Boxes().empty());

    WriteFile(TaskFileName, Bytes(Task("a", 0)) + Bytes(Task("b", 1)) + std::string(83, 'z'));
    const auto records = ReadTaskRecords();
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].text, "a");
    EXPECT_EQ((*records)[1].index, 1);

    WriteFile(TaskFileName, "");
    ASSERT_TRUE(ReadTaskRecords());
    EXPECT_TRUE(ReadTaskRecords()->empty());
}

// Each record is rewritten at its index. Index 2 lies past the two records and is refused with one
// box, but the record after it is still written, and the file stays at 168 bytes.
TEST_F(TaskFileTest, RewritesStayInsideTheFile) {
    WriteFile(TaskFileName, Bytes(Task("a", 0)) + Bytes(Task("b", 1)));
    TTaskRecord b = Task("B", 1);
    TTaskRecord outside = Task("Z", 2);
    RewriteTaskRecords({outside, b});
    EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Error writing to todotask.dat"});
    const std::string bytes = ReadFile(TaskFileName);
    ASSERT_EQ(bytes.size(), 168u);
    EXPECT_EQ(bytes.substr(84), Bytes(b));
}

// The task file was removed and the notes stayed: a new task that gets an
// earlier task's number does not get its note; the note is kept aside.
TEST_F(TaskFileTest, ANewTaskLeavesAnEarlierTasksNoteAside) {
    // The fixed time 14:30:05 on 10 December 2026 becomes the "20261210-143005" suffix of the
    // names that notes are moved to.
    SetToday(2026, 12, 10, 14, 30, 5);
    WriteFile("0.msg", "the first task's note\r\n");
    WriteFile("1.msg", "the second task's note\r\n");
    // That name is already taken, so 1.msg is later moved to the same name with "-2" added.
    WriteFile("1.msg.orphan-20261210-143005", "set aside before\r\n");
    WriteFile("2.msg", "a later task's note\r\n");
    // The two appends take slots 0 and 1, so the notes under those numbers are moved aside.
    for (const char* text : {"new first", "new second"}) {
        TTaskRecord r = Task(text);
        ASSERT_TRUE(WriteTaskRecord(r, AppendTaskIndex));
    }
    EXPECT_FALSE(FileExists("0.msg"));
    EXPECT_FALSE(FileExists("1.msg"));
    EXPECT_EQ(ReadFile("0.msg.orphan-20261210-143005"), "the first task's note\r\n");
    EXPECT_EQ(ReadFile("1.msg.orphan-20261210-143005"), "set aside before\r\n");
    EXPECT_EQ(ReadFile("1.msg.orphan-20261210-143005-2"), "the second task's note\r\n");
    EXPECT_EQ(ReadFile("2.msg"), "a later task's note\r\n");  // no task of its number yet

    // A task written in place keeps its note.
    TTaskRecord first = Task("first again", 0);
    SaveTaskNote("0.msg", {"its own note"});
    ASSERT_TRUE(WriteTaskRecord(first, 0));
    EXPECT_EQ(ReadFile("0.msg"), "its own note\r\n");
    EXPECT_TRUE(responder->Boxes().empty());
}

// The note name is the number followed by ".msg". Saving writes each line with CRLF and replaces
// the file, leaving no ".tmp" behind. Loading splits on CR, LF or CRLF, keeps empty lines, needs
// no end on the last line, and gives no lines for an empty file.
TEST_F(TaskFileTest, NoteFiles) {
    EXPECT_EQ(TaskNoteFileName(0), "0.msg");
    EXPECT_EQ(TaskNoteFileName(17), "17.msg");

    // The byte \xe9 passes through unchanged both ways.
    SaveTaskNote("17.msg", {"first", "", "caf\xe9"});
    EXPECT_EQ(ReadFile("17.msg"), "first\r\n\r\ncaf\xe9\r\n");
    EXPECT_EQ(LoadTaskNote("17.msg"), (std::vector<AnsiString>{"first", "", "caf\xe9"}));
    SaveTaskNote("17.msg", {"new"});
    EXPECT_EQ(ReadFile("17.msg"), "new\r\n");
    EXPECT_FALSE(FileExists("17.msg.tmp"));

    const struct {
        const char* bytes;
        std::vector<AnsiString> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
    };
    for (const auto& c : cases) {
        WriteFile("1.msg", c.bytes);
        EXPECT_EQ(LoadTaskNote("1.msg"), c.lines) << c.bytes;
    }
}

// Note failures raise Exception instead of showing boxes: a missing note, a folder, and a FIFO,
// which is left in place.
TEST_F(TaskFileTest, NoteFailuresRaise) {
    EXPECT_THROW(LoadTaskNote("9.msg"), Exception);
    ASSERT_TRUE(QDir().mkdir("9.msg"));
    EXPECT_THROW(LoadTaskNote("9.msg"), Exception);
    EXPECT_THROW(SaveTaskNote("9.msg", {"x"}), Exception);
    // A FIFO is neither waited on nor replaced.
    ASSERT_TRUE(MakeFifo("8.msg"));
    EXPECT_THROW(LoadTaskNote("8.msg"), Exception);
    EXPECT_THROW(SaveTaskNote("8.msg", {"x"}), Exception);
    EXPECT_TRUE(std::filesystem::is_fifo("8.msg"));
}

}  // namespace
