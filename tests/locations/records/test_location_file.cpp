/*
 * Tests the location file, a run of fixed 60-byte records, each a 48-byte name field then
 * longitude, latitude and time zone as floats. The layout tests pack and unpack single records in
 * memory. The file tests run in a PlaceSandbox and append, read and rewrite records by index,
 * checking both the file's bytes and the message boxes that the sandbox's responder collected.
 * Only whole records count, so a partial tail is never read as a record.
 */
#include "locations/records/LocationFile.h"
#include "tests/locations/records/PlaceFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Unpacks the record whose bytes start at offset `at`; the string must hold a whole record from
// there.
TLocationRecord Unpack(const std::string& bytes, std::size_t at = 0) {
    return UnpackLocationRecord(reinterpret_cast<const unsigned char*>(bytes.data() + at));
}

using LocationFileTest = PlaceSandbox;

// The whole records that reading the file finds; 0 when there is no file.
int RecordCount() {
    // The result is tested as null-like when there is no file, so a missing file counts as 0, not
    // as an error.
    const auto records = ReadLocationRecords();
    return records ? static_cast<int>(records->size()) : 0;
}

using Strings = std::vector<std::string>;
// The one box that a failed read, rewrite or append of an unopenable file shows, in the "caption:
// text" form that Boxes gives.
const Strings kCannotOpen = {"Error: Cannot open kestrun32.dat"};

// ---- the record layout

TEST(LocationFileLayout, PackedBytesMatchTheFileLayout) {
    const std::string bytes = BytesOf(Place("New York City, USA", -74.0f, 40.7f, -5.0f));
    std::string expected = "New York City, USA";
    expected.resize(48, '\0');
    // -74.0f is 0xC2940000 and is stored lowest byte first, as the integer in the next comment
    // shows for 40.7f.
    expected += std::string("\x00\x00\x94\xC2", 4);  // -74.0f
    expected += std::string("\xCD\xCC\x22\x42", 4);  // 40.7f = 0x4222CCCD
    expected += std::string("\x00\x00\xA0\xC0", 4);  // -5.0f
    EXPECT_EQ(bytes, expected);

    const TLocationRecord back = Unpack(expected);
    EXPECT_EQ(LocationName(back), "New York City, USA");
    EXPECT_EQ(back.longitude, -74.0f);
    EXPECT_EQ(back.latitude, 40.7f);
    EXPECT_EQ(back.timeZone, -5.0f);
}

TEST(LocationFileLayout, BytesAfterTheNameAreWrittenAsZeros) {
    TLocationRecord rec;
    // The field is filled with 'x', then given "Aden", a terminator and "junk". Packing must write
    // zeros after the first terminator, not the leftover bytes.
    std::memset(rec.name, 'x', sizeof rec.name);  // no terminator at all
    std::memcpy(rec.name, "Aden\0junk", 9);
    const std::string bytes = BytesOf(rec);
    EXPECT_EQ(bytes.substr(0, 48), std::string("Aden") + std::string(44, '\0'));
}

TEST(LocationFileLayout, NamesAreCutToFitTheirField) {
    struct Case {
        std::size_t length;
        std::size_t stored;
    };
    // The field is 48 bytes, so at most 47 characters fit before the terminator. 48 and 120
    // characters are both cut to 47, and 0 gives an empty name.
    for (const Case c :
         {Case{0, 0}, Case{1, 1}, Case{46, 46}, Case{47, 47}, Case{48, 47}, Case{120, 47}}) {
        SCOPED_TRACE(c.length);
        const AnsiString name(c.length, 'a');
        TLocationRecord rec;
        // Prefilling with 'z' shows that SetLocationName zeroes the whole rest of the field, not
        // just one terminator.
        std::memset(rec.name, 'z', sizeof rec.name);
        SetLocationName(rec, name);
        EXPECT_EQ(LocationName(rec), name.substr(0, c.stored));
        EXPECT_EQ(AnsiString(rec.name, sizeof rec.name),
                  name.substr(0, c.stored) + AnsiString(48 - c.stored, '\0'));
        const std::string bytes = BytesOf(rec);
        EXPECT_EQ(bytes[47], '\0');  // a 47-character name ends in the last byte
        EXPECT_EQ(LocationName(Unpack(bytes)), name.substr(0, c.stored));
    }
}

TEST(LocationFileLayout, ARecordWithoutTerminatorIsReadAs47Characters) {
    // All 48 name bytes are 'Q' with no zero among them. Unpacking keeps 47 of them and puts the
    // terminator in the last byte itself.
    std::string bytes(48, 'Q');
    bytes += std::string(12, '\0');
    const TLocationRecord rec = Unpack(bytes);
    EXPECT_EQ(LocationName(rec), AnsiString(47, 'Q'));
    EXPECT_EQ(rec.name[47], '\0');
}

TEST(LocationFileLayout, RandomBytesNeverGiveAnUnendedName) {
    // A fixed seed makes every run see the same 200 records.
    std::mt19937 random(2101);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(60, '\0');
        for (char& b : bytes)
            b = static_cast<char>(byte(random));
        if (round % 2 == 0)  // a quiet NaN as latitude
            bytes.replace(52, 4, std::string("\x00\x00\xC0\x7F", 4));
        const TLocationRecord rec = Unpack(bytes);
        ASSERT_LE(LocationName(rec).size(), 47u);
        ASSERT_NE(std::memchr(rec.name, '\0', sizeof rec.name), nullptr);
        if (round % 2 == 0) {
            EXPECT_TRUE(std::isnan(rec.latitude));
        }
        // Packing again keeps the numbers bit for bit.
        EXPECT_EQ(BytesOf(rec).substr(48), bytes.substr(48));
    }
}

// ---- the file steps

TEST_F(LocationFileTest, AppendCreatesTheFileAndNumbersTheRecords) {
    EXPECT_EQ(AppendLocationRecord(Place("Aden", 45.0f, 12.8f, 3)), 0);
    // One record makes a 60-byte file.
    EXPECT_EQ(ReadFile(LocationFileName).size(), 60u);
    EXPECT_EQ(AppendLocationRecord(Place("Cairo", 31.2f, 30.0f, 2)), 1);
    EXPECT_EQ(ReadFile(LocationFileName),
              FileOf({Place("Aden", 45.0f, 12.8f, 3), Place("Cairo", 31.2f, 30.0f, 2)}));
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(LocationFileTest, AppendReplacesAPartialTail) {
    // "partial" is 7 bytes, less than a record. The append lands at index 2 over it, so the file
    // ends with exactly three whole records.
    WriteFile(LocationFileName, FileOf({Place("Aden"), Place("Cairo")}) + "partial");
    EXPECT_EQ(RecordCount(), 2);
    EXPECT_EQ(AppendLocationRecord(Place("Delhi")), 2);
    EXPECT_EQ(ReadFile(LocationFileName), FileOf({Place("Aden"), Place("Cairo"), Place("Delhi")}));
}

TEST_F(LocationFileTest, ReadTakesWholeRecordsOnly) {
    WriteFile(LocationFileName,
              FileOf({Place("Aden", 1, 2, 3), Place("Cairo", 4, 5, 6)}) + std::string(59, 'x'));
    TLocationRecord rec;
    ASSERT_TRUE(ReadLocationRecord(1, rec));
    EXPECT_EQ(LocationName(rec), "Cairo");
    EXPECT_EQ(rec.timeZone, 6.0f);
    EXPECT_TRUE(responder->Boxes().empty());

    // Past the whole records, or before the first: reported, and the record
    // the caller holds stays as it was.
    for (int n : {2, 3, -1}) {
        SCOPED_TRACE(n);
        // Clearing per index checks that each failed read shows exactly one box.
        responder->Clear();
        EXPECT_FALSE(ReadLocationRecord(n, rec));
        EXPECT_EQ(Boxes(), kCannotOpen);
        EXPECT_EQ(LocationName(rec), "Cairo");
    }
}

TEST_F(LocationFileTest, RewriteChangesOneRecordInPlace) {
    WritePlaces({Place("Aden"), Place("Cairo"), Place("Delhi")});
    EXPECT_TRUE(RewriteLocationRecord(1, Place("Kairouan", 10.1f, 35.7f, 1)));
    EXPECT_EQ(ReadFile(LocationFileName),
              FileOf({Place("Aden"), Place("Kairouan", 10.1f, 35.7f, 1), Place("Delhi")}));
    EXPECT_TRUE(responder->Boxes().empty());

    // A record the file does not hold is never written: no gap, no growth.
    const std::string before = ReadFile(LocationFileName);
    for (int n : {3, 10, -1}) {
        SCOPED_TRACE(n);
        responder->Clear();
        EXPECT_FALSE(RewriteLocationRecord(n, Place("Nowhere")));
        EXPECT_EQ(Boxes(), kCannotOpen);
        EXPECT_EQ(ReadFile(LocationFileName), before);
    }
}

// The alarm reaches the diary's place list through a link in its program
// folder: adding and changing places writes through the link and keeps it.
TEST_F(LocationFileTest, ALinkedFileStaysALink) {
    ASSERT_TRUE(QDir().mkdir("diary"));
    WriteFile("diary/kestrun32.dat", FileOf({Place("Aden")}));
    // The link is relative and sits in the working folder under the file's own name. Writing must
    // go through it, not replace it with a plain file.
    ASSERT_TRUE(QFile::link("diary/kestrun32.dat", LocationFileName));

    EXPECT_EQ(AppendLocationRecord(Place("Cairo")), 1);
    EXPECT_TRUE(RewriteLocationRecord(0, Place("Kairouan")));

    EXPECT_TRUE(QFileInfo(LocationFileName).isSymLink());
    EXPECT_EQ(ReadFile("diary/kestrun32.dat"), FileOf({Place("Kairouan"), Place("Cairo")}));
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(LocationFileTest, AMissingFile) {
    EXPECT_FALSE(RewriteLocationRecord(0, Place("Aden")));
    EXPECT_FALSE(FileExists(LocationFileName));
    EXPECT_TRUE(responder->Boxes().empty());  // a rewrite of no file is silent

    EXPECT_EQ(RecordCount(), 0);
    TLocationRecord rec = Place("Kept");
    // Unlike a rewrite, a read of a missing file is reported, and `rec` keeps its value.
    EXPECT_FALSE(ReadLocationRecord(0, rec));
    EXPECT_EQ(Boxes(), kCannotOpen);
    EXPECT_EQ(LocationName(rec), "Kept");
}

TEST_F(LocationFileTest, AFileThatCannotBeOpened) {
    // A folder under the file's name exists but cannot be opened as a file. Each of the three
    // steps fails on its own and reports the same box.
    MakeUnopenableFile();
    TLocationRecord rec;
    EXPECT_FALSE(ReadLocationRecord(0, rec));
    EXPECT_FALSE(RewriteLocationRecord(0, Place("Aden")));
    EXPECT_EQ(AppendLocationRecord(Place("Aden")), -1);
    EXPECT_EQ(Boxes(), Strings(3, kCannotOpen[0]));
}

TEST_F(LocationFileTest, AFileThatCannotBeCreated) {
    // A working directory that has been removed holds no file and takes none.
    const QString gone = QDir::current().absoluteFilePath("gone");
    ASSERT_TRUE(QDir().mkdir(gone));
    ASSERT_TRUE(QDir::setCurrent(gone));
    // The process stays in a folder that no longer exists. The append fails at creating the file
    // and shows the create box, not the open box.
    ASSERT_TRUE(QDir().rmdir(gone));
    EXPECT_EQ(AppendLocationRecord(Place("Aden")), -1);
    EXPECT_EQ(Boxes(), Strings{"Error: Cannot create kestrun32.dat"});
}

}  // namespace
