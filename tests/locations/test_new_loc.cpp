/*
 * Tests the dialog that adds a new place to the location file or edits one in place. Each test
 * queues a script with the responder; the script runs while the dialog is modal, types into the
 * four edits, presses a button and returns the modal result that Execute then reports.
 * Execute(false, 0) adds a record, and Execute(true, n) loads record n and writes it back.
 * Afterwards a test reads the file's fixed-size records back through RecordAt, and checks the
 * message boxes the responder caught. Every test gets a fresh dialog inside the place sandbox.
 */
#include "calendar/Projglob.h"
#include "locations/NewLoc.h"
#include "locations/records/LocationFile.h"
#include "platform/widgets/FieldEdit.h"
#include "tests/locations/records/PlaceFixture.h"
#include "tests/support/DesktopLocales.h"
#include "tests/support/Keyboard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace {

// Record n starts at byte n * LocationRecordSize, so the bytes must reach the end of record n. For
// example, n = 1 needs at least two records.
TLocationRecord RecordAt(const std::string& bytes, int n) {
    EXPECT_GE(bytes.size(), static_cast<std::size_t>(n + 1) * LocationRecordSize);
    return UnpackLocationRecord(
        reinterpret_cast<const unsigned char*>(bytes.data() + n * LocationRecordSize));
}

// The four texts as the user would type them, read as Latin-1.
struct Typed {
    const char* name;
    const char* latitude;
    const char* longitude;
    const char* timeZone;
};

class NewLocTest : public PlaceSandbox {
protected:
    // The dialog is made only after the sandbox is ready, and TearDown destroys it before the
    // sandbox goes.
    void SetUp() override {
        PlaceSandbox::SetUp();
        dialog = std::make_unique<TfrmNewLoc>();
    }
    void TearDown() override {
        dialog.reset();
        PlaceSandbox::TearDown();
    }

    // Looks up the edit by its object name.
    QLineEdit* Edit(const char* name) const { return dialog->findChild<QLineEdit*>(name); }
    // Sets the texts directly instead of sending keystrokes, so input filtering on the edits is
    // not exercised here.
    void Type(const Typed& t) const {
        Edit("txtName")->setText(QString::fromLatin1(t.name));
        Edit("txtLatitude")->setText(QString::fromLatin1(t.latitude));
        Edit("txtLongitude")->setText(QString::fromLatin1(t.longitude));
        Edit("txtTimeZone")->setText(QString::fromLatin1(t.timeZone));
    }
    void Press(const char* button) const { dialog->findChild<QPushButton*>(button)->click(); }
    // Runs the dialog: types, presses Ok, and reports whether it closed.
    int AddTyped(const Typed& t, bool* closed = nullptr) {
        // The script copies t and the closed pointer, because it runs later, inside Execute.
        responder->QueueForm([=, this](TForm& f) {
            Type(t);
            Press("btnOk");
            // The modal result is read straight after Ok. It is mrOk only if every check passed.
            if (closed)
                *closed = f.ModalResult() == mrOk;
            return f.ModalResult();
        });
        return dialog->Execute(false, 0);
    }

    std::unique_ptr<TfrmNewLoc> dialog;
};

// The numbers typed, shown and stored, on every desktop.
class NewLocNumbers : public OnEveryDesktop<NewLocTest> {};
INSTANTIATE_ON_EVERY_DESKTOP(NewLocNumbers);

// Latitude and longitude are typed as degrees.minutes. "40.43" means 40 + 43/60 = 40.716667, and
// "-73.58" means -(73 + 58/60) = -73.966667. Minutes over 59 are not refused: "40.75" gives 40 +
// 75/60 = 41.25. The time zone is decimal hours, so "5.30" stays 5.3. The name keeps its blanks as
// typed. Each case lists longitude before latitude.
TEST_P(NewLocNumbers, StoresDegreesMinutesAsDecimalDegrees) {
    struct Case {
        Typed typed;
        const char* name;
        float longitude, latitude, timeZone;
    };
    const Case cases[] = {
        {{"New York City, USA", "40.43", "-73.58", "-5"},
         "New York City, USA",
         -73.966667f,
         40.716667f,
         -5},
        {{"Three quarters", "40.45", "0", "0"}, "Three quarters", 0, 40.75f, 0},
        {{"Minutes over 59", "40.75", "0", "0"}, "Minutes over 59", 0, 41.25f, 0},
        {{"Half hour", "0", "0", "5.5"}, "Half hour", 0, 0, 5.5f},
        {{"Not hours and minutes", "0", "0", "5.30"}, "Not hours and minutes", 0, 0, 5.3f},
        {{" Dar es  Salaam ", "-6.48", "39.17", "3"}, " Dar es  Salaam ", 39.283333f, -6.8f, 3},
    };
    // Each accepted Ok appends one record, so case n is stored as record n.
    int n = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(AddTyped(c.typed), 1);
        const TLocationRecord rec = RecordAt(ReadFile(LocationFileName), n++);
        EXPECT_EQ(LocationName(rec), c.name);
        EXPECT_NEAR(rec.longitude, c.longitude, 1e-5) << c.name;
        EXPECT_NEAR(rec.latitude, c.latitude, 1e-5) << c.name;
        EXPECT_EQ(rec.timeZone, c.timeZone) << c.name;
    }
    EXPECT_EQ(ReadFile(LocationFileName).size(), 6u * LocationRecordSize);
    EXPECT_TRUE(responder->Boxes().empty());
}

// Numbers typed in the digits of an Arabic keyboard, with its decimal
// separator, are read as their values on an Arabic desktop.
TEST_F(NewLocTest, ArabicDigitsAreReadAsTheirValues) {
    // The desktop switches to the Arabic locale for this test only. The test is skipped where that
    // locale cannot be loaded.
    const LocaleScope desktop("ar_SA");
    if (!desktop.Made())
        GTEST_SKIP() << desktop.Name().constData() << " cannot be loaded on this machine";
    responder->QueueForm([this](TForm& f) {
        Edit("txtName")->setText("Karachi");
        // The latitude uses Arabic-Indic digits and the Arabic decimal separator. 24.52 becomes 24
        // + 52/60 = 24.866667.
        Edit("txtLatitude")
            ->setText(QString::fromUtf8("\xD9\xA2\xD9\xA4\xD9\xAB"
                                        "\xD9\xA5\xD9\xA2"));  // ٢٤٫٥٢
        Edit("txtLongitude")
            ->setText(QString::fromUtf8("\xDB\xB6\xDB\xB7."
                                        "\xDB\xB0\xDB\xB2"));         // ۶۷.۰۲
        Edit("txtTimeZone")->setText(QString::fromUtf8("\xD9\xA5"));  // ٥
        Press("btnOk");
        return f.ModalResult();
    });
    EXPECT_EQ(dialog->Execute(false, 0), 1);
    EXPECT_TRUE(responder->Boxes().empty());
    const TLocationRecord rec = RecordAt(ReadFile(LocationFileName), 0);
    EXPECT_NEAR(rec.latitude, 24.866667f, 1e-5);
    EXPECT_NEAR(rec.longitude, 67.033333f, 1e-5);
    EXPECT_EQ(rec.timeZone, 5.0f);
}

// On a desktop that writes a decimal comma, the refusal of a number with a
// comma says that a point is wanted.
TEST_P(NewLocNumbers, ACommaIsRefusedWithTheHintThatAPointIsWanted) {
    // GetParam names the desktop. Every desktop but "C" is taken as one that writes a decimal
    // comma, and only there is the hint added.
    const bool commaDesktop = std::string(GetParam()) != "C";
    responder->QueueForm([this](TForm& f) {
        Type({"Aden", "12,47", "45", "3"});
        Press("btnOk");
        // The refused edit gets the focus so that the user can correct it.
        EXPECT_EQ(dialog->focusWidget(), Edit("txtLatitude"));
        // Closing without Ok leaves no modal result, so Execute returns 0.
        f.close();
        return f.ModalResult();
    });
    EXPECT_EQ(dialog->Execute(false, 0), 0);
    ASSERT_EQ(responder->Boxes().size(), 1u);
    EXPECT_EQ(responder->Boxes()[0].caption, "Error");
    EXPECT_EQ(responder->Boxes()[0].text,
              std::string("'12,47' is not a valid floating point value") +
                  (commaDesktop ? ". Please type a point as the decimal separator (12.47)." : ""));
}

// Blank fields are checked in the order name, longitude, latitude, time zone, which is not the
// order of the edits. Text made only of blanks counts as empty. In the second case both latitude
// and longitude are empty, yet the longitude is reported.
TEST_F(NewLocTest, RefusesTheFirstBlankFieldInItsOrder) {
    struct Case {
        Typed typed;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {{"   ", "", "", ""}, "Please provide the name of location.", "txtName"},
        {{"Aden", "", " ", ""}, "Please provide the longitude of location.", "txtLongitude"},
        {{"Aden", " ", "45", ""}, "Please provide the latitude of location.", "txtLatitude"},
        {{"Aden", "12.47", "45", "  "}, "Please provide the time zone of location.", "txtTimeZone"},
    };
    for (const Case& c : cases) {
        responder->Clear();
        bool closed = true;
        EXPECT_EQ(AddTyped(c.typed, &closed), 0) << c.message;  // closed by the script at last
        // Ok did not close the dialog, so the result seen right after the press is not mrOk.
        EXPECT_FALSE(closed) << c.message;
        ASSERT_EQ(responder->Boxes().size(), 1u);
        EXPECT_EQ(responder->Boxes()[0].caption, "Error");
        EXPECT_EQ(responder->Boxes()[0].text, c.message);
        EXPECT_EQ(dialog->focusWidget(), Edit(c.focus)) << c.message;
    }
    // No refused case wrote anything, so the file was never created.
    EXPECT_FALSE(FileExists(LocationFileName));
}

// Numbers are parsed in the order longitude, latitude, time zone. In the first case both longitude
// and latitude are bad, yet only the longitude is reported. The message quotes the text exactly as
// typed.
TEST_F(NewLocTest, AFieldThatIsNoNumberKeepsTheDialogOpen) {
    struct Case {
        Typed typed;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {{"Aden", "12,47", "east", "3"},
         "'east' is not a valid floating point value",
         "txtLongitude"},
        {{"Aden", "12,47", "45", "3"},
         "'12,47' is not a valid floating point value",
         "txtLatitude"},
        {{"Aden", "12.47", "45", "+3h"},
         "'+3h' is not a valid floating point value",
         "txtTimeZone"},
    };
    // Each case ends with a corrected Ok. So exactly one box is shown and one record is appended
    // per case, giving three records in the end.
    for (const Case& c : cases) {
        responder->Clear();
        responder->QueueForm([&](TForm& f) {
            Type(c.typed);
            Press("btnOk");
            EXPECT_EQ(f.ModalResult(), mrNone) << c.message;
            EXPECT_EQ(dialog->focusWidget(), Edit(c.focus)) << c.message;
            // The user puts it right and confirms.
            Type({"Aden", "12.47", "45", "3"});
            Press("btnOk");
            return f.ModalResult();
        });
        EXPECT_EQ(dialog->Execute(false, 0), 1);
        ASSERT_EQ(responder->Boxes().size(), 1u);
        EXPECT_EQ(responder->Boxes()[0].caption, "Error");
        EXPECT_EQ(responder->Boxes()[0].text, c.message);
    }
    EXPECT_EQ(ReadFile(LocationFileName).size(), 3u * LocationRecordSize);
}

// The ranges include their ends: ±180 and ±90 degrees, ±14 hours. "180.01" is 180 + 1/60 =
// 180.016667, which is past the end. "1e39" overflows a float to infinity and is still refused as
// out of range. When several fields are out of range, the longitude is reported first.
TEST_P(NewLocNumbers, ANumberOutOfItsRangeKeepsTheDialogOpen) {
    const char* const longitude = "The longitude must lie between -180 and 180 degrees.";
    const char* const latitude = "The latitude must lie between -90 and 90 degrees.";
    const char* const zone = "The time zone must lie between -14 and 14 hours.";
    struct Case {
        Typed typed;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {{"Far", "0", "1e39", "0"}, longitude, "txtLongitude"},  // past a float: infinity
        {{"Far", "0", "-181", "0"}, longitude, "txtLongitude"},
        {{"Far", "0", "180.01", "0"}, longitude, "txtLongitude"},  // 180 degrees 1 minute
        {{"Far", "90.01", "0", "0"}, latitude, "txtLatitude"},
        {{"Far", "-1e39", "0", "0"}, latitude, "txtLatitude"},
        {{"Far", "0", "0", "-1e39"}, zone, "txtTimeZone"},
        {{"Far", "0", "0", "14.5"}, zone, "txtTimeZone"},
        {{"Far", "91", "181", "15"}, longitude, "txtLongitude"},  // the first in order
    };
    for (const Case& c : cases) {
        responder->Clear();
        responder->QueueForm([&](TForm& f) {
            Type(c.typed);
            Press("btnOk");
            // The typed longitude is printed only to label a failing case.
            EXPECT_EQ(f.ModalResult(), mrNone) << c.typed.longitude;
            EXPECT_EQ(dialog->focusWidget(), Edit(c.focus)) << c.typed.longitude;
            f.close();
            return f.ModalResult();
        });
        EXPECT_EQ(dialog->Execute(false, 0), 0);
        ASSERT_EQ(responder->Boxes().size(), 1u);
        EXPECT_EQ(responder->Boxes()[0].caption, "Error");
        EXPECT_EQ(responder->Boxes()[0].text, c.message);
    }
    EXPECT_FALSE(FileExists(LocationFileName));

    // The ends of each range are places.
    responder->Clear();
    // Both ends of every range are accepted as places.
    for (const Typed& t : {Typed{"East", "90", "180", "14"}, Typed{"West", "-90", "-180", "-14"}})
        EXPECT_EQ(AddTyped(t), 1);
    EXPECT_TRUE(responder->Boxes().empty());
    const std::string bytes = ReadFile(LocationFileName);
    EXPECT_EQ(RecordAt(bytes, 0).longitude, 180.0f);
    EXPECT_EQ(RecordAt(bytes, 1).timeZone, -14.0f);
}

// FillRecord is called directly, without running the dialog. It fails on the latitude, which is
// not a number, and shows the box.
TEST_F(NewLocTest, RecordThatCannotBeBuiltIsNotWritten) {
    Type({"Aden", "north", "45", "3"});
    // The record starts out filled, so that any write by a failed fill would show.
    TLocationRecord rec = Place("untouched", 1, 2, 3);
    EXPECT_FALSE(dialog->FillRecord(rec));
    EXPECT_EQ(LocationName(rec), "untouched");
    ASSERT_EQ(responder->Boxes().size(), 1u);
    EXPECT_EQ(responder->Boxes()[0].text, "'north' is not a valid floating point value");
    // Appending after the failed fill creates no file.
    dialog->AppendRecord();
    EXPECT_FALSE(FileExists(LocationFileName));
}

// In edit mode the stored decimal degrees are shown back as degrees.minutes: 40.716667 becomes
// "40.43". The time zone is shown with two decimals. Only record 1, bytes 60 to 119, may change.
TEST_P(NewLocNumbers, EditShowsTheRecordAndWritesItBackInPlace) {
    WriteFile(LocationFileName,
              BytesOf(Place("Berlin", 13.4f, 52.5f, 1)) +
                  BytesOf(Place("New York City, USA", -73.966667f, 40.716667f, -5)) +
                  BytesOf(Place("Mumbai", 72.833333f, 18.966667f, 5.5f)));
    const std::string before = ReadFile(LocationFileName);
    responder->QueueForm([&](TForm& f) {
        EXPECT_EQ(Edit("txtName")->text(), "New York City, USA");
        EXPECT_EQ(Edit("txtLatitude")->text(), "40.43");
        EXPECT_EQ(Edit("txtLongitude")->text(), "-73.58");
        EXPECT_EQ(Edit("txtTimeZone")->text(), "-5.00");
        Edit("txtName")->setText("New York");
        Press("btnOk");
        return f.ModalResult();
    });
    EXPECT_EQ(dialog->Execute(true, 1), 1);
    const std::string after = ReadFile(LocationFileName);
    ASSERT_EQ(after.size(), before.size());
    // Record 0 and record 2 stay byte for byte as they were.
    EXPECT_EQ(after.substr(0, 60), before.substr(0, 60));
    EXPECT_EQ(after.substr(120), before.substr(120));
    EXPECT_EQ(LocationName(RecordAt(after, 1)), "New York");
    EXPECT_NEAR(RecordAt(after, 1).longitude, -73.966667f, 1e-5);

    responder->QueueForm([&](TForm& f) {
        // A time zone of 5.5 is decimal hours and is shown as "5.50", not read as minutes.
        EXPECT_EQ(Edit("txtTimeZone")->text(), "5.50");
        return f.ModalResult();
    });
    // The script closes without Ok; only the text shown matters here.
    dialog->Execute(true, 2);
}

// A record damaged by another program or a bad disk holds values no one
// would type; renaming it keeps every other field, bit for bit.
TEST_F(NewLocTest, ADamagedPlaceCanBeRenamedAndKeepsItsOtherFields) {
    // The float fields sit at bytes 48, 52 and 56 of a record, after the 48-byte name. The text
    // shown loses detail for such values: large ones appear in E notation, and others appear as
    // NAN or -INF. Since only the name is changed, the numbers must be written back from the
    // record rather than parsed again from the edits.
    struct Case {
        const char* what;
        std::uint32_t longitude, latitude, timeZone;  // the float32 fields' bits
        const char* shownLongitude;
        const char* shownLatitude;
        const char* shownTimeZone;
    };
    const Case cases[] = {
        {"longitude 1000", 0x447A0000, 0x42220000, 0x40A00000, "1000.00", "40.30", "5.00"},
        {"longitude 3e38", 0x7F61B1E6, 0x42220000, 0x40A00000, "3.0000E+38", "40.30", "5.00"},
        {"longitude 1000.123", 0x447A07DF, 0x42220000, 0x40A00000, "1000.10", "40.30", "5.00"},
        {"latitude NaN", 0x42900000, 0x7FC01234, 0x40A00000, "72.00", "NAN", "5.00"},
        {"time zone -infinity", 0x42900000, 0x42220000, 0xFF800000, "72.00", "40.30", "-INF"},
        {"all three", 0xC47A0000, 0x7F61B1E6, 0x7F7FFFFF, "-1000.00", "3.0000E+38", "3.4028E+38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = BytesOf(Place("Damaged"));
        for (const auto& [at, bits] :
             {std::pair{48, c.longitude}, std::pair{52, c.latitude}, std::pair{56, c.timeZone}})
            for (int i = 0; i < 4; ++i)
                damaged[static_cast<std::size_t>(at + i)] = static_cast<char>(bits >> (8 * i));
        const std::string before =
            BytesOf(Place("Berlin", 13.4f, 52.5f, 1)) + damaged + BytesOf(Place("Mumbai", 72.8f));
        WriteFile(LocationFileName, before);
        responder->Clear();
        responder->QueueForm([&](TForm& f) {
            EXPECT_EQ(Edit("txtLongitude")->text().toStdString(), c.shownLongitude);
            EXPECT_EQ(Edit("txtLatitude")->text().toStdString(), c.shownLatitude);
            EXPECT_EQ(Edit("txtTimeZone")->text().toStdString(), c.shownTimeZone);
            Edit("txtName")->setText("Renamed");
            Press("btnOk");
            return f.ModalResult();
        });
        EXPECT_EQ(dialog->Execute(true, 1), 1);
        EXPECT_TRUE(responder->Boxes().empty());
        const std::string after = ReadFile(LocationFileName);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(LocationName(RecordAt(after, 1)), "Renamed");
        EXPECT_EQ(after.substr(48, 12), before.substr(48, 12));  // the numbers of record 1
        EXPECT_EQ(after.substr(0, 60), before.substr(0, 60));
        EXPECT_EQ(after.substr(120), before.substr(120));
    }
}

// What the user types in place of a damaged value is checked as any typed
// value is; the fields left as shown are not.
TEST_F(NewLocTest, ADamagedValueIsCorrectedByTypingAValueInRange) {
    // The Place arguments are longitude, latitude and time zone, and all three are out of range.
    // Only the retyped longitude is checked, so the latitude 95 and the time zone 20 are stored as
    // they were.
    WriteFile(LocationFileName, BytesOf(Place("Damaged", 1000, 95, 20)));
    responder->QueueForm([&](TForm& f) {
        Edit("txtLongitude")->setText("999");
        Press("btnOk");
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_EQ(dialog->focusWidget(), Edit("txtLongitude"));
        // "45.30" is 45 degrees 30 minutes, which is stored as 45.5.
        Edit("txtLongitude")->setText("45.30");
        Press("btnOk");
        return f.ModalResult();
    });
    EXPECT_EQ(dialog->Execute(true, 0), 1);
    // Boxes() joins each box's caption and text.
    EXPECT_EQ(Boxes(), std::vector<std::string>(
                           {"Error: The longitude must lie between -180 and 180 degrees."}));
    const TLocationRecord rec = RecordAt(ReadFile(LocationFileName), 0);
    EXPECT_EQ(rec.longitude, 45.5f);
    EXPECT_EQ(rec.latitude, 95.0f);
    EXPECT_EQ(rec.timeZone, 20.0f);
}

// Cancel and closing the window both return 0, whether adding or editing. The file stays byte for
// byte the same.
TEST_F(NewLocTest, CancelWritesNothingInEitherMode) {
    WriteFile(LocationFileName, BytesOf(Place("Berlin", 13.4f, 52.5f, 1)));
    const std::string before = ReadFile(LocationFileName);
    for (bool editMode : {false, true}) {
        responder->QueueForm([&](TForm& f) {
            Type({"Lima", "-12.03", "-77.03", "-5"});
            Press("btnCancel");
            return f.ModalResult();
        });
        EXPECT_EQ(dialog->Execute(editMode, 0), 0);
        responder->QueueForm([&](TForm& f) {
            Type({"Lima", "-12.03", "-77.03", "-5"});
            f.close();
            return f.ModalResult();
        });
        EXPECT_EQ(dialog->Execute(editMode, 0), 0);
    }
    EXPECT_EQ(ReadFile(LocationFileName), before);
}

TEST_F(NewLocTest, AddStartsEmptyAndEditWithoutAFileWritesNothing) {
    // Text typed before Execute must be cleared when the dialog opens in add mode.
    Type({"Left over", "1", "2", "3"});
    responder->QueueForm([&](TForm& f) {
        for (const char* name : {"txtName", "txtLatitude", "txtLongitude", "txtTimeZone"})
            EXPECT_TRUE(Edit(name)->text().isEmpty()) << name;
        return f.ModalResult();
    });
    dialog->Execute(false, 0);

    responder->QueueForm([&](TForm& f) {
        Type({"Lima", "-12.03", "-77.03", "-5"});
        Press("btnOk");
        return f.ModalResult();
    });
    // Editing record 0 when no file exists returns 1, yet writes nothing and shows no box.
    EXPECT_EQ(dialog->Execute(true, 0), 1);
    EXPECT_FALSE(FileExists(LocationFileName));
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(NewLocTest, NameHoldsAtMost47Characters) {
    // The limit leaves one byte of the name field for the terminating zero.
    EXPECT_EQ(Edit("txtName")->maxLength(), LocationNameSize - 1);
    const std::string name(47, 'x');
    AddTyped({name.c_str(), "1", "2", "3"});
    const std::string bytes = ReadFile(LocationFileName);
    // One record is 60 bytes. The 47 letters are followed by a zero at byte 47.
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes.substr(0, 47), name);
    EXPECT_EQ(bytes[47], '\0');
}

// A letter the file's code page cannot hold is refused as it is typed, and
// the user is told which under the box; the name stored is what was taken.
TEST_F(NewLocTest, ALetterTheFileCannotHoldIsRefusedWithAHint) {
    // The name is typed through the keyboard helper so that the edit can refuse letters as they
    // arrive.
    const QString typed = QString::fromUtf8("\xC5\x9E"
                                            "anl\xC4\xB1"
                                            "urfa");  // Şanlıurfa
    responder->QueueForm([&](TForm& f) {
        QLineEdit* name = Edit("txtName");
        name->setFocus();
        // The hint is a label inside the name edit. Its first word is the letters that were
        // refused.
        const auto hint = [name] {
            const auto* h = name->findChild<QLabel*>(RefusedCharactersHint);
            return h && h->isVisible() ? h->text().section(u' ', 0, 0) : QString();
        };
        TypeText(name, typed.left(1));
        EXPECT_EQ(hint(), typed.left(1));
        TypeText(name, typed.mid(1, 4));
        // After "anlı" the dotless i, typed.mid(4, 1), is the letter refused, so the hint shows
        // it.
        EXPECT_EQ(hint(), typed.mid(4, 1));
        TypeText(name, typed.mid(5));
        // Only the accepted letters remain in the edit, and those are what is stored.
        EXPECT_EQ(name->text(), "anlurfa");
        Edit("txtLatitude")->setText("37.10");
        Edit("txtLongitude")->setText("38.48");
        Edit("txtTimeZone")->setText("3");
        Press("btnOk");
        return f.ModalResult();
    });
    EXPECT_EQ(dialog->Execute(false, 0), 1);
    EXPECT_EQ(LocationName(RecordAt(ReadFile(LocationFileName), 0)), "anlurfa");
}

TEST_F(NewLocTest, TabOrderFollowsTheFields) {
    // The edits in the order the Tab key visits them.
    std::vector<QString> order;
    // The walk follows the focus chain from the name edit until it comes back to it. It keeps only
    // line edits that take Tab focus.
    QWidget* w = Edit("txtName");
    do {
        if (qobject_cast<QLineEdit*>(w) && (w->focusPolicy() & Qt::TabFocus))
            order.push_back(w->objectName());
        w = w->nextInFocusChain();
    } while (w != Edit("txtName"));
    EXPECT_EQ(order,
              std::vector<QString>({"txtName", "txtLatitude", "txtLongitude", "txtTimeZone"}));
}

}  // namespace
