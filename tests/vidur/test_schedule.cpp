/*
 * Tests how the schedule is read, written and looked up. It covers splitting a comma-separated
 * line into fields, the default sched.dat for each mode and .rm association, and loading with its
 * number conversions, skipped lines, byte order marks and UTF-8. It also covers saving in quoted
 * form and the key and time-code helpers. The fixture tests share the global schedList and
 * generalMode with the code under test, so ScheduleTest clears the list and sets mode 1 before
 * each test and restores the mode after. Message boxes are not shown but recorded by responder,
 * whose Texts and Boxes the tests compare.
 */
#include "calendar/Projglob.h"
#include "platform/core/Exceptions.h"
#include "platform/desktop/Associations.h"
#include "tests/support/FakeAssociations.h"
#include "tests/support/Sandbox.h"
#include "tests/support/UnusualFiles.h"
#include "vidur/Schedule.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ScheduleTest : public Sandbox {
protected:
    void SetUp() override {
        Sandbox::SetUp();
        // Cleared here and again in TearDown because schedList is global and LoadSchedule appends
        // to it: a list left by one test would show up in the next.
        schedList.reset();
        savedMode_ = generalMode;
        // Mode 1 is the starting mode for every fixture test; tests that need mode 0 set it
        // themselves, and TearDown restores the value saved above.
        generalMode = 1;
    }
    void TearDown() override {
        schedList.reset();
        generalMode = savedMode_;
        Sandbox::TearDown();
    }
    // Builds an entry field by field. SetName and SetFilePath cut their texts to 49 and 255
    // characters, as TextsAreCutToTheirFields checks, while the numbers are stored as given, so
    // tests can set any key or period.
    static ScheduleEntry Entry(const AnsiString& name, char code, int32_t delta,
                               const AnsiString& path, int32_t start, int32_t end, int32_t enabled,
                               int32_t key) {
        ScheduleEntry e{};
        e.SetName(name);
        e.timeCode = code;
        e.deltaMinutes = delta;
        e.SetFilePath(path);
        e.periodStart = start;
        e.periodEnd = end;
        e.enabled = enabled;
        e.key = key;
        return e;
    }
    // Creates the list on first use, so a test may start with no list; each entry is copied into
    // its own object that the list owns.
    static void Append(const ScheduleEntry& e) {
        if (!schedList)
            schedList = std::make_unique<ScheduleList>();
        schedList->push_back(std::make_unique<ScheduleEntry>(e));
    }
    // The list's entries as their written lines.
    static std::vector<AnsiString> Lines() {
        std::vector<AnsiString> lines;
        // ScheduleLine gives the text SaveSchedule writes for an entry, without the line end, as
        // the save tests show, so a comparison covers every field, quotes included.
        for (const auto& e : *schedList)
            lines.push_back(ScheduleLine(*e));
        return lines;
    }
    FakeAssociations associations;  // no program for any extension unless a test adds one

private:
    int savedMode_ = 0;
};

using Fields = std::vector<AnsiString>;

// The rules the table pins down: blanks and commas both end an unquoted field, leading blanks are
// skipped, a comma followed by nothing but blanks adds no field ('a, ' gives one) while a final
// comma adds an empty one ('a,' gives two), a doubled quote inside quotes is one quote, text right
// after a closing quote starts a new field, a control byte separates like a blank, and an unclosed
// quote keeps all but its last character ('"abc' gives 'ab').
TEST(ScheduleSplit, CommaTextRules) {
    const struct {
        const char* line;
        Fields fields;
    } cases[] = {
        {"", {}},
        {" \t ", {}},
        {"a,b", {"a", "b"}},
        {"  a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        {",a", {"", "a"}},
        {"a , b", {"a", "b"}},
        {"a b,c", {"a", "b", "c"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"a\"\"b\",c", {"a\"b", "c"}},
        {"\"\",c", {"", "c"}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"\"abc", {"ab"}},
        {"x,\"abc", {"x", "ab"}},
        {"\"", {""}},
        {"a\x01"
         "b",
         {"a", "b"}},
        {"\"Fajr Vidur\",F,0,azan1.wav,1,354,1,1",
         {"Fajr Vidur", "F", "0", "azan1.wav", "1", "354", "1", "1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitScheduleLine(c.line), c.fields) << c.line;
    // A NUL ends the line as it ends a C string.
    EXPECT_EQ(SplitScheduleLine(AnsiString("a,b\0,c", 6)), (Fields{"a", "b"}));
}

// CreateDefaultSchedule replaces any sched.dat: mode 1 writes five entries and mode 0 three, keyed
// from 1, and an .rm association adds a Naa't entry 30 minutes after Maghrib with the next key.
// Paths are written bare here, while ScheduleLine quotes them.
TEST_F(ScheduleTest, DefaultFileByModeAndRealAudio) {
    const struct {
        int mode;
        bool realAudio;
        const char* file;
    } cases[] = {
        {1, false,
         "\"Fajr Vidur\",F,0,azan1.wav,1,354,1,1\r\n"
         "\"Zoher Vidur\",Z,0,azan1.wav,1,354,1,2\r\n"
         "\"Asr Vidur\",A,0,azan1.wav,1,354,1,3\r\n"
         "\"Maghrib Vidur\",S,0,azan1.wav,1,354,1,4\r\n"
         "\"Isha Vidur\",I,0,azan1.wav,1,354,1,5\r\n"},
        {1, true,
         "\"Fajr Vidur\",F,0,azan1.wav,1,354,1,1\r\n"
         "\"Zoher Vidur\",Z,0,azan1.wav,1,354,1,2\r\n"
         "\"Asr Vidur\",A,0,azan1.wav,1,354,1,3\r\n"
         "\"Maghrib Vidur\",S,0,azan1.wav,1,354,1,4\r\n"
         "\"Isha Vidur\",I,0,azan1.wav,1,354,1,5\r\n"
         "\"Naa't\",S,30,SalaamAa.rm,1,354,1,6\r\n"},
        {0, false,
         "\"Fajr Vidur\",F,0,azan1.wav,1,354,1,1\r\n"
         "\"Zoher Vidur\",Z,0,azan1.wav,1,354,1,2\r\n"
         "\"Maghrib Vidur\",S,0,azan1.wav,1,354,1,3\r\n"},
        {0, true,
         "\"Fajr Vidur\",F,0,azan1.wav,1,354,1,1\r\n"
         "\"Zoher Vidur\",Z,0,azan1.wav,1,354,1,2\r\n"
         "\"Maghrib Vidur\",S,0,azan1.wav,1,354,1,3\r\n"
         "\"Naa't\",S,30,SalaamAa.rm,1,354,1,4\r\n"},
    };
    for (const auto& c : cases) {
        generalMode = c.mode;
        associations.keys.clear();
        if (c.realAudio)
            associations.keys[".rm\\shell\\open\\command"] = "\"/usr/bin/realplay\" \"%1\"";
        // Old text that must be gone afterwards, so the default file is shown to replace sched.dat
        // rather than add to it.
        WriteFile("sched.dat", "old contents that are replaced\r\n");
        CreateDefaultSchedule();
        EXPECT_EQ(ReadFile("sched.dat"), c.file) << c.mode << c.realAudio;
    }
    // The first line is 36 characters long.
    EXPECT_EQ(ReadFile("sched.dat").find("\r\n"), 36u);
}

TEST_F(ScheduleTest, BlankCommandCountsAsNotAssociated) {
    associations.keys[".rm\\shell\\open\\command"] = "%ProgramFiles%\\Real\\realplay.exe";
    CreateDefaultSchedule();
    EXPECT_EQ(ReadFile("sched.dat").find("Naa't"), std::string::npos);
}

// With no sched.dat, LoadSchedule shows one message, writes the mode-1 default file and reads it
// back, so the list holds the five defaults.
TEST_F(ScheduleTest, MissingFileIsCreatedWithAMessageThenRead) {
    LoadSchedule();
    ASSERT_TRUE(schedList);
    EXPECT_EQ(responder->Texts(),
              (std::vector<AnsiString>{"Sched.dat file not found. Will create a new one"}));
    EXPECT_EQ(responder->Boxes()[0].caption, "Message");
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{
                           "\"Fajr Vidur\",F,0,\"azan1.wav\",1,354,1,1",
                           "\"Zoher Vidur\",Z,0,\"azan1.wav\",1,354,1,2",
                           "\"Asr Vidur\",A,0,\"azan1.wav\",1,354,1,3",
                           "\"Maghrib Vidur\",S,0,\"azan1.wav\",1,354,1,4",
                           "\"Isha Vidur\",I,0,\"azan1.wav\",1,354,1,5",
                       }));
}

// Each kind of line below tests one rule: a line of other than eight fields is left out without a
// message (the blank in a bare path makes nine), empty lines are skipped, blanks around fields are
// dropped, and a last line without a line end is still read.
TEST_F(ScheduleTest, LinesConvertOrAreSkipped) {
    WriteFile("sched.dat",
              "\"Fajr +15\",F,15,\"sounds\\azan one.wav\",237,266,0,3\r\n"  // whole, quoted
              "\r\n"                                                        // empty
              "\"bare\",F,0,azan one.wav,1,354,1,4\n"           // bare path with a blank: 9 fields
              "\"short\",F,0,azan1.wav,1,354,1\r"               // 7 fields
              "\"nums\",Q,x,p,y,z,no,key\n"                     // nothing converts
              "\"hex\",F,0x1E,p,$EC,0X10,$1,0x7\n"              // decimal only: all defaults
              "  \"neg\" , I , -20 , p.wav , 1 , 10 , 1 , 9");  // blanks around, no line end
    // Numbers are read as decimal only; a field that does not convert takes its default: delta 0,
    // start 1, end 354, enabled 1, key 0. The time code is kept even when, like Q, it names no
    // time.
    LoadSchedule();
    EXPECT_TRUE(responder->Boxes().empty());
    // Trace of the keys: 'nums' is first with key 0 and keeps it; 'hex' also reads 0 and so gets a
    // fresh key, the largest in the file (9) plus one, which is 10 even though the 9 comes later.
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{
                           "\"Fajr +15\",F,15,\"sounds\\azan one.wav\",237,266,0,3",
                           "\"nums\",Q,0,\"p\",1,354,1,0",
                           "\"hex\",F,0,\"p\",1,354,1,10",  // key 0 is taken: a fresh one
                           "\"neg\",I,-20,\"p.wav\",1,10,1,9",
                       }));
}

// The mark is dropped before the first line is split, so that line reads like the second.
TEST_F(ScheduleTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    WriteFile("sched.dat", "\xEF\xBB\xBF\"Fajr Vidur\",F,0,azan1.wav,1,354,1,1\r\n"
                           "\"Zoher Vidur\",Z,0,azan1.wav,1,354,1,2\r\n");
    LoadSchedule();
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{
                           "\"Fajr Vidur\",F,0,\"azan1.wav\",1,354,1,1",
                           "\"Zoher Vidur\",Z,0,\"azan1.wav\",1,354,1,2",
                       }));
}

// A schedule written by hand in a text editor may be UTF-8, with or without
// the mark: its names and paths become the code page's text, the same file
// names; a line whose letters the code page lacks is named at the start
// rather than failing at its call. A file of this program's own single-byte
// text stays as it is.
TEST_F(ScheduleTest, AFileWrittenInUtf8IsReadAsSuch) {
    const std::string azan = "\xD8\xA3\xD8\xB0\xD8\xA7\xD9\x86";  // Arabic, four letters
    // lines are the loaded entries as ScheduleLine writes them; boxes are the message texts, empty
    // when the load is silent.
    const struct {
        const char* what;
        std::string file;
        std::vector<AnsiString> lines;
        std::vector<AnsiString> boxes;
    } cases[] = {
        {"single-byte",
         "\"Pri\xE8re\",F,0,\"sons\\Pri\xE8re.wav\",1,354,1,1\r\n",
         {"\"Pri\xE8re\",F,0,\"sons\\Pri\xE8re.wav\",1,354,1,1"},
         {}},
        {"UTF-8",
         "\"Pri\xC3\xA8re\",F,0,\"sons\\Pri\xC3\xA8re.wav\",1,354,1,1\r\n",
         {"\"Pri\xE8re\",F,0,\"sons\\Pri\xE8re.wav\",1,354,1,1"},
         {}},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF\"Pri\xC3\xA8re\",F,0,\"\xE2\x82\xAC.wav\",1,354,1,1\r\n",
         {"\"Pri\xE8re\",F,0,\"\x80.wav\",1,354,1,1"},
         {}},
        {"UTF-8 with letters the code page lacks",
         "\"Fajr\",F,0,azan1.wav,1,354,1,1\r\n\"Azan\",Z,0,\"" + azan + ".wav\",1,354,1,2\r\n",
         {"\"Fajr\",F,0,\"azan1.wav\",1,354,1,1"},
         {"These lines of sched.dat could not be read and were left out: 2.\n"
          "Line 2: \"Azan\",Z,0,\"????.wav\",1,354,1,2 (letters the file cannot store: U+0623 "
          "U+0630 U+0627 U+0646)"}},
        {"single-byte and UTF-8 mixed: single-byte",
         "\"\xE8\",F,0,a.wav,1,354,1,1\r\n\"\xC3\xA8\",F,0,a.wav,1,354,1,2\r\n",
         {"\"\xE8\",F,0,\"a.wav\",1,354,1,1", "\"\xC3\xA8\",F,0,\"a.wav\",1,354,1,2"},
         {}},
    };
    for (const auto& c : cases) {
        responder->Clear();
        schedList.reset();
        WriteFile("sched.dat", c.file);
        LoadSchedule();
        EXPECT_EQ(Lines(), c.lines) << c.what;
        EXPECT_EQ(responder->Texts(), c.boxes) << c.what;
    }
}

// One box names every bad line with runs joined (4, 5 and 6 become 4-6), then details the first
// three with their text and the error, and counts the rest: five bad lines give three details and
// '... and 2 more'.
TEST_F(ScheduleTest, BadLinesAreNamedInOneBoxAndEveryGoodLineIsKept) {
    std::string file;
    std::vector<std::string> good;
    // Lines 2, 4 to 6 and 8 have an empty time code; the rest are whole.
    for (int line = 1; line <= 9; ++line) {
        const bool bad = line == 2 || (line >= 4 && line <= 6) || line == 8;
        const std::string name = "e" + std::to_string(line);
        file += "\"" + name + "\"," + (bad ? "" : "F") + ",0,a.wav,1,354,1," +
                std::to_string(line) + "\r\n";
        if (!bad)
            good.push_back(name);
    }
    WriteFile("sched.dat", file);
    LoadSchedule();
    EXPECT_EQ(responder->Texts(),
              (std::vector<AnsiString>{
                  "These lines of sched.dat could not be read and were left out: 2, 4-6, 8.\n"
                  "Line 2: \"e2\",,0,a.wav,1,354,1,2 (Range check error)\n"
                  "Line 4: \"e4\",,0,a.wav,1,354,1,4 (Range check error)\n"
                  "Line 5: \"e5\",,0,a.wav,1,354,1,5 (Range check error)\n"
                  "... and 2 more."}));
    EXPECT_EQ(responder->Boxes()[0].caption, "Message");
    // Every good line loads, in file order, though bad lines sit between them.
    std::vector<std::string> loaded;
    for (const auto& e : *schedList)
        loaded.push_back(e->name);
    EXPECT_EQ(loaded, good);

    // A long line is cut in the message; a single bad line needs no "more".
    responder->Clear();
    schedList.reset();
    // The message keeps the line's first 60 characters, the quote and 59 letters, and adds '...'.
    WriteFile("sched.dat", "\"" + std::string(70, 'n') + "\",,0,a.wav,1,354,1,1\r\n");
    LoadSchedule();
    EXPECT_EQ(responder->Texts(),
              (std::vector<AnsiString>{
                  "These lines of sched.dat could not be read and were left out: 1.\n"
                  "Line 1: \"" +
                  AnsiString(59, 'n') + "... (Range check error)"}));
}

// A code that is a blank, comma, quote or control byte is written quoted, with a quote doubled,
// because the split rules would otherwise take it as a separator or drop it; letters, '#' and a
// byte above 0x7F go out bare. Each form loads back to the same code, and the delta after it stays
// 5, so the field count holds.
TEST_F(ScheduleTest, OddTimeCodesAreWrittenSoThatTheyReadBack) {
    const struct {
        char code;
        const char* written;
    } cases[] = {
        {'F', "F"},       {' ', "\" \""},       {',', "\",\""},   {'"', "\"\"\"\""},
        {'\t', "\"\t\""}, {'\x01', "\"\x01\""}, {'\xe9', "\xe9"}, {'#', "#"},
    };
    for (const auto& c : cases) {
        schedList.reset();
        Append(Entry("n", c.code, 5, "a.wav", 1, 354, 1, 1));
        SaveSchedule();
        EXPECT_EQ(ReadFile("sched.dat"),
                  "\"n\"," + std::string(c.written) + ",5,\"a.wav\",1,354,1,1\r\n")
            << int(c.code);
        schedList.reset();
        LoadSchedule();
        ASSERT_EQ(schedList->size(), 1u) << int(c.code);
        EXPECT_EQ((*schedList)[0]->timeCode, c.code);
        EXPECT_EQ((*schedList)[0]->deltaMinutes, 5);
    }
}

// Entries already in schedList stay first and the file's follow, so a caller wanting the file
// alone must reset the list before loading.
TEST_F(ScheduleTest, LoadAppendsToAnExistingList) {
    Append(Entry("kept", 'M', 0, "k.wav", 1, 354, 1, 1));
    WriteFile("sched.dat", "\"read\",A,0,a.wav,1,354,1,2\r\n");
    LoadSchedule();
    ASSERT_EQ(schedList->size(), 2u);
    EXPECT_STREQ((*schedList)[0]->name, "kept");
    EXPECT_STREQ((*schedList)[1]->name, "read");
}

// Both cases end with an empty list, not no list, and a single 'Cannot open' message; unlike a
// missing file, an unreadable one does not lead to the default entries being loaded.
TEST_F(ScheduleTest, UnreadableFileEndsTheLoadWithAMessage) {
    // A folder, and a FIFO that nobody writes: refused at once, never waited on.
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "folder" : "FIFO");
        std::filesystem::remove("sched.dat");
        if (folder)
            std::filesystem::create_directory("sched.dat");
        else
            ASSERT_TRUE(MakeFifo("sched.dat"));
        schedList.reset();
        responder->Clear();
        LoadSchedule();
        ASSERT_TRUE(schedList);
        EXPECT_TRUE(schedList->empty());
        EXPECT_EQ(responder->Texts(), (std::vector<AnsiString>{"Cannot open file \"sched.dat\""}));
    }
}

TEST_F(ScheduleTest, SaveWritesTheQuotedFormAndReadsBack) {
    SaveSchedule();  // no list yet: nothing written
    EXPECT_FALSE(FileExists("sched.dat"));

    // Entries for a negative delta, a blank in the path, quotes to double, texts over 49 and 255
    // characters that SetName and SetFilePath cut before the save, and a byte above 0x7F.
    Append(Entry("Fajr Vidur", 'F', -15, "/home/me/azan 1.wav", 1, 354, 1, 1));
    Append(Entry("Say \"Amin\"", 'S', 30, "a\"b.wav", 178, 207, 0, 7));
    Append(Entry(AnsiString(60, 'n'), 'Z', 0, AnsiString(300, 'p'), 1, 10, 1, 8));
    Append(Entry("caf\xe9", 'I', 0, "x.wav", 1, 354, 1, 9));  // Windows-1252 byte kept
    SaveSchedule();
    EXPECT_EQ(ReadFile("sched.dat"), "\"Fajr Vidur\",F,-15,\"/home/me/azan 1.wav\",1,354,1,1\r\n"
                                     "\"Say \"\"Amin\"\"\",S,30,\"a\"\"b.wav\",178,207,0,7\r\n"
                                     "\"" +
                                         AnsiString(49, 'n') + "\",Z,0,\"" + AnsiString(255, 'p') +
                                         "\",1,10,1,8\r\n"
                                         "\"caf\xe9\",I,0,\"x.wav\",1,354,1,9\r\n");

    // Read back, every entry comes back whole: blanks and quotes included.
    const std::vector<AnsiString> saved = Lines();
    schedList.reset();
    LoadSchedule();
    EXPECT_EQ(Lines(), saved);
    EXPECT_STREQ((*schedList)[1]->name, "Say \"Amin\"");
    EXPECT_STREQ((*schedList)[1]->filePath, "a\"b.wav");
}

// When sched.dat cannot be written, SaveSchedule and CreateDefaultSchedule throw Exception instead
// of showing a box; the lambda checks both, and the message, for each obstacle.
TEST_F(ScheduleTest, SaveFailureReachesTheCaller) {
    Append(Entry("a", 'F', 0, "a.wav", 1, 354, 1, 1));
    const auto refused = [&](const char* what) {
        try {
            SaveSchedule();
            ADD_FAILURE() << what << ": no exception";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Cannot create file \"sched.dat\"") << what;
        }
        EXPECT_THROW(CreateDefaultSchedule(), Exception) << what;
    };
    // A file the user has made read-only stays as it is.
    WriteFile("sched.dat", "\"mine\",F,0,a.wav,1,354,1,1\r\n");
    std::filesystem::permissions("sched.dat", std::filesystem::perms::owner_read);
    refused("read-only file");
    EXPECT_EQ(ReadFile("sched.dat"), "\"mine\",F,0,a.wav,1,354,1,1\r\n");
    std::filesystem::remove("sched.dat");

    std::filesystem::create_directories("sched.dat/in-the-way");  // cannot be replaced
    refused("folder");
    std::filesystem::remove_all("sched.dat");

    ASSERT_TRUE(MakeFifo("sched.dat"));  // never replaced by a file
    refused("FIFO");
    EXPECT_TRUE(std::filesystem::is_fifo("sched.dat"));
}

// Saving writes into the link's target and the name stays a link, so a sched.dat kept elsewhere
// stays linked.
TEST_F(ScheduleTest, ALinkedFileIsWrittenThroughItsLink) {
    std::filesystem::create_directory("mine");
    WriteFile("mine/sched.dat", "");
    std::filesystem::create_symlink("mine/sched.dat", "sched.dat");
    Append(Entry("a", 'F', 0, "a.wav", 1, 354, 1, 1));
    SaveSchedule();
    EXPECT_TRUE(std::filesystem::is_symlink("sched.dat"));
    EXPECT_EQ(ReadFile("mine/sched.dat"), "\"a\",F,0,\"a.wav\",1,354,1,1\r\n");
}

// Loading applies the same limits as the setters, so a file with overlong texts gives the same cut
// fields.
TEST_F(ScheduleTest, TextsAreCutToTheirFields) {
    ScheduleEntry e{};
    e.SetName(AnsiString(60, 'x'));
    e.SetFilePath(AnsiString(300, 'y'));
    EXPECT_EQ(AnsiString(e.name), AnsiString(49, 'x'));
    EXPECT_EQ(AnsiString(e.filePath), AnsiString(255, 'y'));
    e.SetName("ab");  // a shorter text leaves zeros after its NUL
    // sizeof covers the whole fixed array, so every byte after the text up to its end is checked.
    for (std::size_t i = 2; i < sizeof e.name; ++i)
        EXPECT_EQ(e.name[i], '\0');

    WriteFile("sched.dat",
              "\"" + AnsiString(60, 'x') + "\",F,0,\"" + AnsiString(300, 'y') + "\",1,354,1,1\r\n");
    LoadSchedule();
    ASSERT_EQ(schedList->size(), 1u);
    EXPECT_EQ(AnsiString((*schedList)[0]->name), AnsiString(49, 'x'));
    EXPECT_EQ(AnsiString((*schedList)[0]->filePath), AnsiString(255, 'y'));
}

// NextScheduleKey gives -1 with no list, otherwise the largest key plus one but never less than 2:
// an empty list gives 2, and keys 0 and -3 give 0 + 1 = 1, raised to 2.
TEST_F(ScheduleTest, KeysFindAndNext) {
    EXPECT_EQ(NextScheduleKey(), -1);  // no list
    schedList = std::make_unique<ScheduleList>();
    EXPECT_EQ(NextScheduleKey(), 2);  // empty list

    const struct {
        std::vector<int32_t> keys;
        int32_t next;
    } cases[] = {
        {{1, 2, 7}, 8}, {{7, 2, 1}, 8},          {{0, -3}, 2},
        {{1}, 2},       {{2147483647, 2, 3}, 4},  // the largest key cannot grow: the smallest free
                                                  // one
    };
    for (const auto& c : cases) {
        schedList->clear();
        for (int32_t k : c.keys)
            Append(Entry("e", 'F', 0, "a.wav", 1, 354, 1, k));
        EXPECT_EQ(NextScheduleKey(), c.next);
    }

    schedList->clear();
    for (int32_t k : {4, 9, 4})
        Append(Entry("e", 'F', 0, "a.wav", 1, 354, 1, k));
    // FindScheduleIndex returns the position of the first entry with the key and shows nothing; a
    // key not in the list gives -1 and one error box.
    EXPECT_EQ(FindScheduleIndex(9), 1);
    EXPECT_EQ(FindScheduleIndex(4), 0);  // the first of equal keys
    EXPECT_TRUE(responder->Boxes().empty());
    EXPECT_EQ(FindScheduleIndex(5), -1);
    ASSERT_EQ(responder->Boxes().size(), 1u);
    EXPECT_EQ(responder->Boxes()[0].text, "Invalid key found in schedList.");
    EXPECT_EQ(responder->Boxes()[0].caption, "Error");
}

// Entries that share a key (a hand-edited file; keys that are no numbers
// read as 0) get keys of their own at load: the first keeps the key, each
// later one takes a fresh key, written back at the next save.
TEST_F(ScheduleTest, SharedKeysAreMadeDistinctAtLoad) {
    const std::string file = "\"a\",F,0,a.wav,1,354,1,3\r\n"
                             "\"b\",Z,0,b.wav,1,354,1,3\r\n"
                             "\"c\",A,0,c.wav,1,354,1,x\r\n"
                             "\"d\",S,0,d.wav,1,354,1,\r\n"
                             "\"e\",I,0,e.wav,1,354,1,7\r\n";
    WriteFile("sched.dat", file);
    LoadSchedule();
    std::vector<int32_t> keys;
    for (const auto& e : *schedList)
        keys.push_back(e->key);
    // Trace: 'a' keeps 3 and 'c' reads x as 0, the first 0; the later twins then take fresh keys
    // in file order from the largest key, 7: 'b' gets 8 and 'd', whose empty key also reads as 0,
    // gets 9.
    EXPECT_EQ(keys, (std::vector<int32_t>{3, 8, 0, 9, 7}));
    EXPECT_TRUE(responder->Boxes().empty());
    EXPECT_EQ(ReadFile("sched.dat"), file);  // until the next save
    SaveSchedule();
    EXPECT_EQ(ReadFile("sched.dat"), "\"a\",F,0,\"a.wav\",1,354,1,3\r\n"
                                     "\"b\",Z,0,\"b.wav\",1,354,1,8\r\n"
                                     "\"c\",A,0,\"c.wav\",1,354,1,0\r\n"
                                     "\"d\",S,0,\"d.wav\",1,354,1,9\r\n"
                                     "\"e\",I,0,\"e.wav\",1,354,1,7\r\n");

    // An entry already in the list keeps its key; a loaded twin of it does not.
    schedList.reset();
    Append(Entry("kept", 'M', 0, "k.wav", 1, 354, 1, 4));
    WriteFile("sched.dat", "\"read\",A,0,a.wav,1,354,1,4\r\n");
    LoadSchedule();
    EXPECT_EQ((*schedList)[0]->key, 4);
    // 5 is the kept entry's 4 plus one, so keys already in the list count when a fresh key is
    // chosen.
    EXPECT_EQ((*schedList)[1]->key, 5);
}

// 'C', a lower-case 'f' and NUL all give 'Error', so case matters in the lookup.
TEST(ScheduleNames, TimeCodeNames) {
    const std::pair<char, const char*> cases[] = {
        {'M', "Midnight"}, {'H', "Sehri"}, {'F', "Fajr"},    {'R', "Sunrise"},
        {'Z', "Zoher"},    {'A', "Asr"},   {'S', "Maghrib"}, {'I', "Isha"},
        {'C', "Error"},    {'f', "Error"}, {'\0', "Error"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(TimeCodeName(code), name) << code;
}

}  // namespace

#include <random>

namespace {

// Random schedule files: lines of eight fields whose texts and time codes
// hold blanks, commas, quotes and control characters, whose numbers are
// decimal, hexadecimal or no numbers at all, with random line ends and junk
// lines between them. Every such line loads, and what was loaded survives a
// save and a second load unchanged.
TEST_F(ScheduleTest, RandomFilesLoadSaveAndLoadAgain) {
    // A fixed seed makes every run build the same files, so a failing round can be repeated.
    std::mt19937 rng(4101);
    const auto pick = [&](const std::string& pool) {
        return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)];
    };
    const auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
    };
    // The pools hold the bytes the split rules treat specially: blank, tab, comma, quote, a
    // control byte, a byte above 0x7F and a backslash.
    const std::string textPool = "ab Z9,\"\t\xe9\x01.\\";
    const std::string codePool = "FZMSx ,\"\t\x01\xe9";
    const std::vector<std::string> numbers = {"0",    "15",  "-20", "+7", "354",
                                              "0x1E", "$EC", "abc", ""};
    // Wraps a text in quotes and doubles each quote in it, the form that splits back into that one
    // text.
    const auto quoted = [](const std::string& text) {
        std::string out = "\"";
        for (char c : text)
            out += c == '"' ? std::string("\"\"") : std::string(1, c);
        return out + "\"";
    };
    const auto text = [&] {
        std::string t;
        // At most 12 characters, well under the 49 and 255 that names and paths keep, so no
        // cutting changes what is compared.
        for (int n = std::uniform_int_distribution<int>(0, 12)(rng); n > 0; --n)
            t += pick(textPool);
        return t;
    };
    const std::vector<std::string> ends = {"\r\n", "\n", "\r"};

    std::size_t oddCodes = 0;
    for (int round = 0; round < 20; ++round) {
        std::string file;
        std::vector<std::string> expected;  // name|code|path of every whole line
        for (int line = 0; line < 40; ++line) {
            if (chance(15)) {  // junk, which may or may not load
                for (int n = std::uniform_int_distribution<int>(0, 30)(rng); n > 0; --n)
                    file += pick(textPool + ",");
                file += ends[line % 3];
                continue;
            }
            const std::string name = text(), path = text();
            const char code = pick(codePool);
            // Only letters are written bare; every other code goes in quotes, as the save does, so
            // it reads back as a single field.
            const bool plain = std::isalpha(static_cast<unsigned char>(code));
            oddCodes += plain ? 0 : 1;
            file +=
                quoted(name) + "," + (plain ? std::string(1, code) : quoted(std::string(1, code)));
            // Delta and the four numbers after the path come from a list of decimal, signed,
            // hex-style, non-numeric and empty values; whichever is chosen, the line keeps eight
            // fields.
            file += "," + numbers[rng() % numbers.size()] + "," + quoted(path);
            for (int k = 0; k < 4; ++k)
                file += "," + numbers[rng() % numbers.size()];
            file += ends[line % 3];
            // Only name, code and path are compared, since numbers that do not convert take
            // defaults and keys may be renumbered.
            expected.push_back(name + "|" + code + "|" + path);
        }
        WriteFile("sched.dat", file);
        schedList.reset();
        LoadSchedule();
        std::vector<std::string> loaded;
        for (const auto& e : *schedList)
            loaded.push_back(std::string(e->name) + "|" + e->timeCode + "|" + e->filePath);
        // Every whole line is among the entries, in order.
        std::size_t found = 0;
        // Junk lines may add entries in between, so each expected entry is sought after the one
        // found before it.
        for (const std::string& entry : loaded)
            if (found < expected.size() && entry == expected[found])
                ++found;
        EXPECT_EQ(found, expected.size()) << round;

        // A save and a second load must give back the same lines as the first load, keys and
        // defaults included.
        const std::vector<AnsiString> first = Lines();
        SaveSchedule();
        schedList.reset();
        LoadSchedule();
        EXPECT_EQ(Lines(), first) << round;
    }
    EXPECT_GT(oddCodes, 100u);  // the rounds did write odd codes
}

}  // namespace
