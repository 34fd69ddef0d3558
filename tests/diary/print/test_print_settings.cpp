/*
 * Tests of the print command's settings wizard. Each test queues a script that the responder runs
 * when the wizard is shown modally, then runs the print command against a recording printer and
 * fixed prayer times. It then checks the printer calls, the message boxes, the cursor and the
 * thirteen stored option values. Stored values are read into TPrintSettings, shown in the wizard's
 * controls, drawn on the page and written back after a good print. Storing happens only once
 * printing has gone through, so cancelling, a failing printer or a cancelled save dialog leaves
 * the old values in place.
 */
#include "calendar/Projglob.h"
#include "diary/print/CalPrint.h"
#include "diary/print/PageMonth.h"
#include "diary/print/PrintCommand.h"
#include "diary/print/PrintSettings.h"
#include "locations/PrayerTimes.h"
#include "locations/records/LocationFile.h"
#include "platform/widgets/Printer.h"
#include "tests/support/FixedPrayerTimes.h"
#include "tests/support/HomeScope.h"
#include "tests/support/PublishedForm.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/ShownCursor.h"
#include "tests/support/WriteDoubles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The thirteen stored option names, in the order the failing-store test joins them: the first six
// are flags written as "0" or "1", and the last seven are colour names.
constexpr const char* kValueNames[13] = {
    "PrintSalaatTimings", "PDayLight",      "PrintEvents", "PrintSmMonths", "PrintBirthdays",
    "PrintAnniversaries", "SalaatTimeFont", "PMonthColor", "SMonthColor",   "PDateColor",
    "SDateColor",         "EventsColor",    "GridColor"};

class PrintSettingsTest : public SettingsSandbox {
protected:
    // The form is made only after the sandboxed settings exist, and TearDown destroys it before
    // the sandbox is torn down, in reverse order.
    void SetUp() override {
        SettingsSandbox::SetUp();
        form.make();
    }
    void TearDown() override {
        form.reset();
        SettingsSandbox::TearDown();
    }

    // Looks up a descendant of the wizard by its object name; callers dereference the result
    // directly.
    template <class W> W* Find(const char* name) { return form->findChild<W*>(name); }
    // Both helpers look at the sandboxed registry, so a value counts as stored only once the
    // command has written it.
    bool Stored(const char* name) { return registry->ValueExists(name); }
    AnsiString Value(const char* name) { return registry->ReadString(name); }
    // Presses a button of the wizard and hands back its result.
    RecordingResponder::FormScript Press(const char* button) {
        // The click happens while the form is modal, and the form's modal result after it becomes
        // the answer the responder gives back for the wizard.
        return [this, button](TForm& f) {
            Find<QPushButton>(button)->click();
            return f.ModalResult();
        };
    }
    // Prints with the calendar pane as the source, the month holding day 1 of month 9 of 1447, and
    // an empty PrintSource.
    void Print() { RunPrintCommand(true, TMisri(1, 9, 1447), {}); }

    PublishedForm<TfrmPrint> form{frmPrint};
    RecordingPrinter printer;
    FixedPrayerTimes times;
};

// With an empty store, the wizard opens under the hourglass cursor with every listed box checked
// and every combo on "Black". Finish prints one landscape document, writes all thirteen values and
// puts back the default cursor.
TEST_F(PrintSettingsTest, NothingStoredOpensWithEverythingOnAndBlack) {
    responder->QueueForm([this](TForm& f) {
        EXPECT_EQ(ShownCursor(), crHourGlass);
        for (const char* box :
             {"chkSalaat", "chkDaylight", "chkEvents", "chkSmallMonths", "chkBirthdays"})
            EXPECT_TRUE(Find<QCheckBox>(box)->isChecked()) << box;
        for (QComboBox* combo : form->findChildren<QComboBox*>())
            EXPECT_EQ(combo->currentText(), "Black") << combo->objectName().toStdString();
        Find<QPushButton>("btnFinish")->click();
        return f.ModalResult();
    });
    Print();
    EXPECT_EQ(printer.calls, (std::vector<std::string>{"BeginDoc landscape", "EndDoc"}));
    for (const char* name : kValueNames)
        EXPECT_TRUE(Stored(name)) << name;
    EXPECT_EQ(Value("PrintSalaatTimings"), "1");
    EXPECT_EQ(Value("PDayLight"), "1");
    EXPECT_EQ(Value("GridColor"), "Black");
    EXPECT_EQ(ShownCursor(), crDefault);
}

// Changes made in the wizard before Cancel never reach the store, and no document is begun.
TEST_F(PrintSettingsTest, CancellingStoresNothing) {
    responder->QueueForm([this](TForm& f) {
        Find<QCheckBox>("chkSalaat")->setChecked(false);
        Find<QComboBox>("cmbGridColor")->setCurrentIndex(4);
        Find<QPushButton>("btnCancel")->click();
        return f.ModalResult();
    });
    Print();
    for (const char* name : kValueNames)
        EXPECT_FALSE(Stored(name)) << name;
    EXPECT_TRUE(printer.calls.empty());
    EXPECT_EQ(ShownCursor(), crDefault);
}

// Stored colour names are matched to colour constants. "black" in lower case still reads as
// clBlack and is written back as "Black" after the print, while the other values come back
// unchanged.
TEST_F(PrintSettingsTest, StoredValuesReachThePageAndComeBack) {
    WriteSettingString("PDateColor", "Red");
    WriteSettingString("SDateColor", "Blue");
    WriteSettingString("GridColor", "black");  // not one of the names: black
    WriteSettingString("PrintSalaatTimings", "0");
    WriteSettingString("EventsColor", "Navy");

    // The month handed in is carried through as read.month, beside the values read from the store.
    const TPrintSettings read = ReadPrintSettings(TMisri(3, 9, 1447));
    EXPECT_EQ(read.primaryDateColor, clRed);
    EXPECT_EQ(read.secondaryDateColor, clBlue);
    EXPECT_EQ(read.gridColor, clBlack);
    EXPECT_EQ(read.eventsColor, clNavy);
    EXPECT_EQ(read.printSalaat, 0);
    EXPECT_EQ(read.month, TMisri(3, 9, 1447));

    responder->QueueForm([this](TForm& f) {
        EXPECT_EQ(Find<QComboBox>("cmbPrimaryDate")->currentText(), "Red");
        EXPECT_EQ(Find<QComboBox>("cmbSecDate")->currentText(), "Blue");
        EXPECT_FALSE(Find<QCheckBox>("chkSalaat")->isChecked());
        Find<QPushButton>("btnFinish")->click();
        return f.ModalResult();
    });
    Print();
    // The first text "17" drawn on the page is a day of the grid, and its font colour follows
    // PDateColor.
    const auto* day = printer.canvas.FindText("17");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->font.Color, clRed);
    // With PrintSalaatTimings at "0" the prayer-time table is left out, so its title is never
    // drawn.
    EXPECT_EQ(printer.canvas.FindText("Salaat timings for:"), nullptr);
    EXPECT_EQ(Value("GridColor"), "Black");
    EXPECT_EQ(Value("PDateColor"), "Red");
    EXPECT_EQ(Value("SDateColor"), "Blue");
    EXPECT_EQ(Value("PrintSalaatTimings"), "0");
}

// A false first argument means the calendar pane is not the source, so the command stops at an
// error box without opening the wizard or changing the cursor for good.
TEST_F(PrintSettingsTest, OnlyTheCalendarPanePrints) {
    RunPrintCommand(false, TMisri(1, 9, 1447), {});
    ASSERT_EQ(responder->Boxes().size(), 1u);
    EXPECT_EQ(responder->Boxes()[0].caption, "Error");
    EXPECT_EQ(responder->Boxes()[0].text, "You can only print Calendar in this version of Miravel");
    EXPECT_EQ(responder->ModalCount(), 0);
    EXPECT_EQ(ShownCursor(), crDefault);
}

// The Hijri view reaches months whose days lie beyond 31 December 9999,
// which no date is written for: such a month is refused before the wizard,
// and a page prints no month beyond them, nor one before the first Hijri year.
TEST_F(PrintSettingsTest, OnlyMonthsWithinTheYearsOneTo9999Print) {
    // A readable place is written first, so the printed cases raise no "no place to read" box and
    // can expect no boxes at all.
    TLocationRecord place;
    SetLocationName(place, "New York City, USA");
    const LocationRecordBytes bytes = PackLocationRecord(place);
    WriteFile(LocationFileName, std::string(bytes.begin(), bytes.end()));
    // The Hijri month that 31 December 9999 falls in, and the one before it.
    const TMisri crossing = TMisri(EncodeDate(9999, 12, 31)).FirstOfMonth();
    const TMisri last = crossing.PrevMonth();
    PrintSource gregorian;
    gregorian.gregorianShown = true;
    // Each case says whether the month prints and which neighbouring small months appear. At
    // either end of the range the missing neighbour is left out, e.g. Moharram 1 shows only Safar,
    // and December 9999 shows only November.
    const struct {
        const char* what;
        PrintSource src;
        TMisri month;
        bool printed;
        const char* smallBefore;  // the small months printed, "" for none
        const char* smallAfter;
    } cases[] = {
        {"across 31 December 9999", {}, crossing, false, "", ""},
        {"in the year 20000 Hijri", {}, TMisri(1, 5, 20000), false, "", ""},
        {"the last Hijri month", {}, last, true, last.PrevMonth().MonthName(), ""},
        {"December 9999", gregorian, TMisri(EncodeDate(9999, 12, 1)), true, "November", ""},
        {"Moharram 1", {}, TMisri(1, 1, 1), true, "", "Safar"},
        {"July 622", gregorian, TMisri(1, 1, 1), true, "", "August"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes and printer calls are cleared per case, but the modal count is not, so it is saved
        // here to check that refused cases open no wizard.
        responder->Clear();
        printer.calls.clear();
        const int modals = responder->ModalCount();
        // Only printed cases queue a Finish press; a refused case must stop before any form is
        // shown.
        if (c.printed)
            responder->QueueForm(Press("btnFinish"));
        RunPrintCommand(true, c.month, c.src);
        EXPECT_EQ(ShownCursor(), crDefault);
        if (!c.printed) {
            ASSERT_EQ(responder->Boxes().size(), 1u);
            EXPECT_EQ(responder->Boxes()[0].caption, "Error");
            EXPECT_EQ(responder->Boxes()[0].text,
                      "This month runs past the year 9999 and cannot be printed");
            EXPECT_EQ(responder->ModalCount(), modals);  // no wizard
            EXPECT_TRUE(printer.calls.empty());
            continue;
        }
        // The streamed box text is evaluated only when the expectation fails, that is when a box
        // exists to read.
        EXPECT_TRUE(responder->Boxes().empty()) << responder->Boxes()[0].text;
        EXPECT_EQ(printer.calls, (std::vector<std::string>{"BeginDoc landscape", "EndDoc"}));
        // The small months' names stand in the band 6100 to 6290 under the
        // grid, right of the prayer-time table.
        std::vector<AnsiString> small;
        // A text counts as a small month's name when it starts at x 3050 or more and lies within y
        // 6100 to 6290.
        for (const RecordingCanvas::Op& op : printer.canvas.ops)
            if (op.kind == RecordingCanvas::Op::Text && op.rect.Left >= 3050 &&
                op.rect.Top >= 6100 && op.rect.Bottom <= 6290)
                small.push_back(op.text);
        std::vector<AnsiString> expected;
        // An empty name stands for no small month, so the expected list holds the before name and
        // then the after name, only those that are set.
        for (const char* name : {c.smallBefore, c.smallAfter})
            if (*name)
                expected.push_back(name);
        EXPECT_EQ(small, expected);
        // No drawn text may contain "10000", so no year past 9999 reaches the page from either
        // neighbour.
        for (const AnsiString& text : printer.canvas.Texts())
            EXPECT_EQ(text.find("10000"), AnsiString::npos) << text;
    }
}

// A flag is read as a number with its default of 1 when it is none. "yes" and "" give 1, and "1 "
// and " 0" still read as 1 and 0, so spaces around the digit are allowed.
TEST_F(PrintSettingsTest, AFlagThatIsNoNumberReadsAsItsDefault) {
    struct Case {
        const char* stored;
        std::int32_t read;
    };
    for (const Case& c :
         {Case{"yes", 1}, Case{"1 ", 1}, Case{"", 1}, Case{"0", 0}, Case{" 0", 0}}) {
        WriteSettingString("PrintEvents", c.stored);
        EXPECT_EQ(ReadPrintSettings(TMisri(1, 9, 1447)).printEvents, c.read) << c.stored;
    }

    // The command goes on to the wizard, and the printed page stores a
    // clean value back.
    WriteSettingString("PrintSmMonths", "yes");
    responder->QueueForm([this](TForm& f) {
        EXPECT_TRUE(Find<QCheckBox>("chkSmallMonths")->isChecked());
        Find<QPushButton>("btnFinish")->click();
        return f.ModalResult();
    });
    Print();
    EXPECT_EQ(responder->ModalCount(), 1);
    EXPECT_EQ(printer.calls, (std::vector<std::string>{"BeginDoc landscape", "EndDoc"}));
    // The unreadable "yes" for PrintSmMonths checks the box, and the good print writes back "1".
    EXPECT_EQ(Value("PrintSmMonths"), "1");
}

// When BeginDoc fails, the second box reports the printer and no option is stored, because storing
// follows only a good print.
TEST_F(PrintSettingsTest, APrinterThatCannotPrintEndsTheCommandAndStoresNothing) {
    printer.failBeginDoc = true;
    responder->QueueForm(Press("btnFinish"));
    Print();
    ASSERT_EQ(responder->Boxes().size(), 2u);  // no place to read, then the printer
    EXPECT_EQ(responder->Boxes()[1].text, "Printer selected is not valid");
    EXPECT_FALSE(Stored("GridColor"));
    EXPECT_EQ(ShownCursor(), crDefault);
}

// With no printer, Finish opens a save dialog that suggests the documents folder and a name after
// the printed month. The path queued here answers that dialog, and a notice then names the saved
// file.
TEST_F(PrintSettingsTest, WithoutAPrinterThePageIsSavedAsAPdfFile) {
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
    // Points the home folder at the temporary directory, whose Documents folder is the writable
    // documents location checked below.
    const HomeScope scope(home.path());
    printer.noPrinter = true;
    TLocationRecord place;
    SetLocationName(place, "New York City, USA");
    const LocationRecordBytes bytes = PackLocationRecord(place);
    // A readable place keeps the location box away, so the only boxes are the save dialog and the
    // notice.
    WriteFile(LocationFileName, std::string(bytes.begin(), bytes.end()));
    const QString chosen = QDir::current().filePath("Shaaban.pdf");
    responder->QueueForm(Press("btnFinish"));
    responder->QueuePath(chosen);
    RunPrintCommand(true, TMisri(12, 8, 1446), {});

    // After the wizard: the file's name, suggested in the documents folder
    // after the month printed.
    ASSERT_EQ(responder->Boxes().size(), 2u);  // the file, then the notice
    const BoxRequest& save = responder->Boxes()[0];
    EXPECT_EQ(save.kind, BoxRequest::Kind::SaveFile);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(QFileInfo(save.path).absolutePath(), QDir(documents).absolutePath());
    // Day 12 of month 8 of 1446 prints Shaaban 1446, hence the suggested name.
    EXPECT_EQ(QFileInfo(save.path).fileName(), "Shaaban 1446 Hijri.pdf");
    EXPECT_EQ(printer.lastJobFile, chosen);
    EXPECT_EQ(printer.calls, (std::vector<std::string>{"BeginDoc landscape", "EndDoc"}));
    EXPECT_EQ(responder->Boxes()[1].caption, "Message");
    EXPECT_EQ(responder->Boxes()[1].text, "The calendar page was saved to " +
                                              FromQString(QDir::toNativeSeparators(chosen)) + ".");
    EXPECT_TRUE(Stored("GridColor"));
    // The job file is cleared after the job while lastJobFile keeps the path used, so each print
    // without a printer asks for a name again.
    EXPECT_TRUE(printer.jobFile.isEmpty());  // the next print asks again

    // Cancelling the file's name prints and stores nothing.
    WriteSettingString("GridColor", "Red");
    printer.calls.clear();
    responder->Clear();
    // No path is queued for this round, so the save dialog is answered with nothing and the
    // command stops before any document is begun.
    responder->QueueForm([this](TForm& f) {
        Find<QComboBox>("cmbGridColor")->setCurrentIndex(4);
        Find<QPushButton>("btnFinish")->click();
        return f.ModalResult();
    });
    Print();
    EXPECT_TRUE(printer.calls.empty());
    EXPECT_EQ(Value("GridColor"), "Red");
    EXPECT_EQ(responder->Boxes().back().kind, BoxRequest::Kind::SaveFile);
    EXPECT_EQ(ShownCursor(), crDefault);
}

// The thirteen options are stored in one change after a good print: a
// failure of any call of that change keeps the options of the print before,
// all of them, and a call the change never makes cannot part them.
TEST_F(PrintSettingsTest, AFailedStoreKeepsEveryOldOptionAndAGoodOneStoresAll) {
    // Each of the four write calls is failed in turn at its first to fourth use during the store.
    const WriteCall calls[] = {WriteCall::Write, WriteCall::Sync, WriteCall::Truncate,
                               WriteCall::Rename};
    // The last print's options: every flag off, every colour red. This print
    // turns every flag on and makes every colour navy.
    RegistryValues old;
    // The first six names, the flags, get "0" and the seven colours get "Red", matching the before
    // string.
    for (int i = 0; i < 13; ++i)
        old.emplace_back(kValueNames[i], i < 6 ? "0" : "Red");
    // Joins the thirteen stored values in kValueNames order, each followed by "|", so a partial
    // store would show as a mixed string.
    const auto stored = [this] {
        std::string all;
        for (const char* name : kValueNames)
            all += Value(name) + "|";
        return all;
    };
    const std::string before = "0|0|0|0|0|0|Red|Red|Red|Red|Red|Red|Red|";
    const std::string after = "1|1|1|1|1|1|Navy|Navy|Navy|Navy|Navy|Navy|Navy|";
    for (const WriteCall call : calls) {
        // When nth is past the number of times the store makes that call, nothing fails and all
        // thirteen new values must be stored.
        for (int nth = 1; nth <= 4; ++nth) {
            SCOPED_TRACE(std::string("failed ") + NameOf(call) + " " + std::to_string(nth));
            // The old options are written again on every round, because a round that does not fail
            // leaves the new ones behind.
            ASSERT_TRUE(WriteSettingStrings(old));
            ASSERT_EQ(stored(), before);
            responder->QueueForm([this](TForm& f) {
                for (QCheckBox* box : form->findChildren<QCheckBox*>())
                    box->setChecked(true);
                for (QComboBox* combo : form->findChildren<QComboBox*>())
                    combo->setCurrentText("Navy");
                Find<QPushButton>("btnFinish")->click();
                return f.ModalResult();
            });
            printer.calls.clear();
            bool failed;
            {
                // The injected failure lasts only while this scope prints, and whether it fired is
                // read before the scope ends.
                const FailingWrites failing(call, nth);
                Print();
                failed = failing.Failed();
            }
            // The document is printed either way; only the storing afterwards is hit.
            EXPECT_EQ(printer.calls, (std::vector<std::string>{"BeginDoc landscape", "EndDoc"}));
            EXPECT_EQ(stored(), failed ? before : after);
        }
    }
}

// With a printer present, no save dialog appears; the only box is the message about the place.
TEST_F(PrintSettingsTest, APrinterPrintsWithoutAskingForAFile) {
    responder->QueueForm(Press("btnFinish"));
    Print();
    EXPECT_EQ(printer.calls, (std::vector<std::string>{"BeginDoc landscape", "EndDoc"}));
    for (const BoxRequest& box : responder->Boxes())
        EXPECT_EQ(box.kind, BoxRequest::Kind::Message) << box.text;
    EXPECT_EQ(responder->Boxes().size(), 1u);  // only that no place could be read
}

}  // namespace
