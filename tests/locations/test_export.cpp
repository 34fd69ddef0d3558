/*
 * Drives the salaat form's export button end to end. Each test arranges places, settings and the
 * shown Hijri date, and queues scripted answers with the responder. It then clicks export and
 * checks NTimes.txt, the documents the shell was asked to open and any message boxes. MonthBlock
 * rebuilds the expected text of one month so the file can be compared byte for byte, CRLF line
 * ends included. ExportTest's SetUp hands six fixed times to Open, and every expected day line
 * shows them cut to whole minutes (5:07:59 becomes 5:07). ExportLibraryTest instead builds the
 * form itself and checks the written times against DayPrayerTimes.
 */
#include "calendar/Misri.h"
#include "calendar/Projglob.h"
#include "locations/PrayerTimes.h"
#include "locations/Salaat.h"
#include "locations/expOpt.h"
#include "locations/records/LocationFile.h"
#include "tests/locations/SalaatFixture.h"
#include "tests/support/FarNorthDays.h"
#include "tests/support/LocaleScope.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The four cells a community line carries, under the header's Fajar, Sunrise, Zohar and Maghrib,
// with the seconds of SetUp's times dropped.
const char* const kCommunityTimes = "5:07\t6:30\t12:15\t18:05";
const char* const kGeneralTimes = "5:07\t6:30\t12:15\t15:45\t18:05\t19:35";

// One month of the table as the file holds it: title, header, a line a day,
// the days' months named as `names` names them in short.
std::string MonthBlock(const std::string& place, const std::string& month, QDate first, int days,
                       bool general, const char* times,
                       const QLocale& names = QLocale(QLocale::English, QLocale::UnitedStates)) {
    // Every line ends in CRLF, so the expected string matches the written file byte for byte on
    // any platform.
    std::string out = "\tSalaat timings for:\t" + place + "\r\n";
    out += "\tFor the month of: " + month + "\r\n";
    out += std::string(55, '_') + "\r\n";
    // The general display adds Asr and Isha columns to both header lines, while the community one
    // stops at Maghrib, so each header matches the cells that follow it.
    if (general) {
        out += "Hijri\tEnglish\t\tFajar\tSunrise\tZohar\tAsr   \tMaghrib\tIsha\r\n";
        out += "-----\t-------\t\t-----\t-------\t-----\t------\t-------\t----\r\n";
    } else {
        out += "Hijri\tEnglish\t\tFajar\tSunrise\tZohar\tMaghrib\r\n";
        out += "-----\t-------\t\t-----\t-------\t-----\t-------\r\n";
    }
    for (int d = 1; d <= days; ++d) {
        const QDate day = first.addDays(d - 1);
        out += std::to_string(d) + "\t" +
               FromQString(names.monthName(day.month(), QLocale::ShortFormat)) + " " +
               std::to_string(day.day()) + "\t\t" + times + "\r\n";
    }
    return out;
}

// Opens the salaat form with fixed prayer times before each test. Its helpers type a Hijri date,
// click export, script the range dialog and flatten the recorded message boxes.
class ExportTest : public SalaatSandbox {
protected:
    void SetUp() override {
        SalaatSandbox::SetUp();
        Open({At(5, 7, 59), At(6, 30, 0), At(12, 15, 30), At(15, 45, 0), At(18, 5, 0),
              At(19, 35, 59)});
    }

    // The date typed into txtMain is the one the current-month export starts from, as the expected
    // months of the tests below show.
    void Show(const char* hijriDate) const {
        form->findChild<QLineEdit*>("txtMain")->setText(hijriDate);
    }
    // The range dialog, answered with one of its choices and "&Ok".
    static RecordingResponder::FormScript Range(const char* choice) {
        // The choice is captured by value because the script runs later, when the dialog is shown
        // modally. It clicks the choice, then OK, and hands back the dialog's result.
        return [=](TForm& f) {
            f.findChild<QRadioButton*>(choice)->click();
            f.findChild<QPushButton*>("btnOk")->click();
            return f.ModalResult();
        };
    }
    void Export() const { form->findChild<QPushButton*>("btnExport")->click(); }
    // Flattens each recorded box to "caption: text", so a test can compare the whole sequence of
    // boxes in one expectation.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> boxes;
        for (const auto& b : responder->Boxes())
            boxes.push_back(b.caption + ": " + b.text);
        return boxes;
    }
};

// The export starts from inside the form's own modal run. The two scripts are queued in order: the
// first answers the form, the second the range dialog that the export opens.
TEST_F(ExportTest, CurrentMonthInTheCommunityDisplay) {
    // The form runs as the user sees it: closing the range dialog hands the
    // activation back to it, and the date shown must still be the one exported.
    responder->QueueForm([&](TForm& f) {
        Show("17 Ramadan, 1447");
        Export();
        return f.ModalResult();
    });
    responder->QueueForm(Range("rdbCurrentMonth"));
    form->ShowModal();
    EXPECT_EQ(ReadFile("NTimes.txt"), MonthBlock("New York City, USA", "Ramadan, 1447",
                                                 QDate(2026, 2, 17), 30, false, kCommunityTimes));
    EXPECT_EQ(shell->documents, std::vector<AnsiString>({"NTimes.txt"}));
    EXPECT_TRUE(responder->Boxes().empty());
    ASSERT_EQ(library.requests.size(), 1u + 30u);  // the showing, then each day
    // Request 1 is the first exported day: 17 Ramadan 1447, which is 17 Feb 2026, asked for at New
    // York's latitude.
    EXPECT_EQ(library.requests[1].day, 17);
    EXPECT_EQ(library.requests[1].month, 2);
    EXPECT_EQ(library.requests[1].latitude, 40.716667f);
}

// With daylight on, each written time is one hour later than SetUp's times. The general display
// writes all six columns for the 29 days from 19 Jan 2026.
TEST_F(ExportTest, CurrentMonthInTheGeneralDisplayWithDaylight) {
    // Set before the form is activated again, so that the activation shows the general display.
    generalMode = 1;
    form->FormActivate();
    form->findChild<QCheckBox*>("chkDaylight")->click();
    Show("3 Shaaban, 1447");
    responder->QueueForm(Range("rdbCurrentMonth"));
    Export();
    EXPECT_EQ(ReadFile("NTimes.txt"),
              MonthBlock("New York City, USA", "Shaaban, 1447", QDate(2026, 1, 19), 29, true,
                         "6:07\t7:30\t13:15\t16:45\t19:05\t20:35"));
}

// Under each locale the form shows the locale's names, and the file keeps to
// one language: the locale's month names when every one it needs fits the
// code page, English names throughout when any one does not (never '?').
TEST_F(ExportTest, MonthNamesOfEveryLocale) {
    // localeNames says whether the day lines use the locale's short month names or fall back to
    // English for every day.
    const struct {
        const char* locale;
        const char* shown;
        const char* title;
        QDate first;
        int days;
        bool localeNames;
    } cases[] = {
        {"ar_SA", "17 Ramadan, 1447", "Ramadan, 1447", {2026, 2, 17}, 30, false},
        {"ur_PK", "17 Ramadan, 1447", "Ramadan, 1447", {2026, 2, 17}, 30, false},
        {"ru_RU", "17 Ramadan, 1447", "Ramadan, 1447", {2026, 2, 17}, 30, false},
        {"el_GR", "17 Ramadan, 1447", "Ramadan, 1447", {2026, 2, 17}, 30, false},
        // "úno" fits the code page, "bře" does not.
        {"cs_CZ", "17 Ramadan, 1447", "Ramadan, 1447", {2026, 2, 17}, 30, false},
        // "lis" and "pro" both fit.
        {"cs_CZ", "5 Jamadi-ul-Aakhar, 1448", "Jamadi-ul-Aakhar, 1448", {2026, 11, 10}, 29, true},
        {"en_US", "17 Ramadan, 1447", "Ramadan, 1447", {2026, 2, 17}, 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.title);
        // The scope holds the case's locale for this iteration only, so each case runs under its
        // own locale.
        const LocaleScope scope(c.locale);
        // Activated again inside the scope, so the form's labels are built under this case's
        // locale.
        form->FormActivate();
        Show(c.shown);
        responder->QueueForm(Range("rdbCurrentMonth"));
        Export();
        // The expected names follow the case: the locale's own when every needed name fits,
        // otherwise English throughout, never a mix.
        const QLocale names =
            c.localeNames ? scope.Locale() : QLocale(QLocale::English, QLocale::UnitedStates);
        EXPECT_EQ(ReadFile("NTimes.txt"), MonthBlock("New York City, USA", c.title, c.first, c.days,
                                                     false, kCommunityTimes, names));
        // The form names today's month in the locale's own words; before its
        // day the name stands alone ("декабрь 10, 2026", not "декабря").
        QString today = form->findChild<QLabel*>("lblEnglishDate")->text();
        // The two characters removed here are ignored wherever the label holds them. The label
        // must read the locale's standalone December name followed by " 10, 2026", the fixture's
        // today.
        EXPECT_EQ(today.remove(QChar(0x2068)).remove(QChar(0x2069)),
                  scope.Locale().standaloneMonthName(12, QLocale::LongFormat) + " 10, 2026");
    }
}

// The whole-year choice ignores the shown date's year: showing 1447 still exports Moharram through
// Zil-Haj of 1448, today's year.
TEST_F(ExportTest, WholeYearIsTheCurrentHijriYear) {
    form->FormActivate();
    Show("17 Ramadan, 1447");  // an earlier year than today's 1448
    responder->QueueForm(Range("rdbWholeYear"));
    Export();
    // 1448 is a leap year: Zil-Haj has 30 days.
    const int lengths[12] = {30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 30};
    std::string expected;
    QDate first(2026, 6, 15);  // 1 Moharram 1448
    // The months follow one another from 1 Moharram 1448 (15 Jun 2026). The twelve lengths sum to
    // 6×30 + 5×29 + 30 = 355 days, which must land on 1 Moharram 1449 (5 Jun 2027).
    for (int m = 1; m <= 12; ++m) {
        // Three more CRLFs follow every month's block in the file, the last one included.
        expected += MonthBlock("New York City, USA", std::string(MisriMonthNames[m]) + ", 1448",
                               first, lengths[m - 1], false, kCommunityTimes) +
                    "\r\n\r\n\r\n";
        first = first.addDays(lengths[m - 1]);
    }
    EXPECT_EQ(first, QDate(2027, 6, 5));  // 1 Moharram 1449
    EXPECT_EQ(ReadFile("NTimes.txt"), expected);
    // The whole year goes into one file, so only one document is opened.
    EXPECT_EQ(shell->documents.size(), 1u);
}

// When the shell cannot open text files, the export still asks it once. It then reports the saved
// file's full native path in a message box, and the file stays on disk.
TEST_F(ExportTest, WithoutAProgramForTextFilesABoxSaysWhereTheFileIs) {
    shell->canOpen = false;
    form->FormActivate();
    responder->QueueForm(Range("rdbCurrentMonth"));
    Export();
    EXPECT_EQ(shell->documents, std::vector<AnsiString>({"NTimes.txt"}));
    const std::string path =
        FromQString(QDir::toNativeSeparators(QDir::current().absoluteFilePath("NTimes.txt")));
    EXPECT_EQ(Boxes(),
              std::vector<std::string>({"Message: The prayer times were saved to " + path + "."}));
    EXPECT_TRUE(FileExists("NTimes.txt"));
}

// Eleven filler places put the chosen place at record 11. Its name holds a non-ASCII byte, and the
// title line must carry the stored bytes unchanged.
TEST_F(ExportTest, ThePlaceTitleCarriesTheBareName) {
    std::vector<TLocationRecord> places;
    for (int i = 0; i < 11; ++i)
        places.push_back(Place("Place " + std::to_string(i), 0, 0, 0));
    places.push_back(Place("Z\xFCrich", 8.55f, 47.37f, 1));  // record 11, Windows-1252
    WriteFile(LocationFileName, FileOf(places));
    registry->WriteString("Location", "Z\xFCrich");
    form->FormActivate();
    responder->QueueForm(Range("rdbCurrentMonth"));
    Export();
    const std::string file = ReadFile("NTimes.txt");
    EXPECT_EQ(file.substr(0, file.find("\r\n")), "\tSalaat timings for:\tZ\xFCrich");
}

// Closing the range dialog without OK leaves the earlier file untouched, opens no document and
// shows no box.
TEST_F(ExportTest, ClosingTheRangeDialogKeepsTheLastExport) {
    WriteFile("NTimes.txt", "the last export\r\n");
    form->FormActivate();
    responder->QueueForm([](TForm& f) {
        f.close();
        return f.ModalResult();
    });
    Export();
    EXPECT_EQ(ReadFile("NTimes.txt"), "the last export\r\n");
    EXPECT_TRUE(shell->documents.empty());
    EXPECT_TRUE(responder->Boxes().empty());
}

// Each case first restores the two-place file and an earlier export. It spoils the file only after
// the place is selected, so the export itself must reread the record and fail before NTimes.txt is
// touched.
TEST_F(ExportTest, AnUnreadablePlaceEndsTheExportBeforeWriting) {
    const std::string twoPlaces = ReadFile(LocationFileName);
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"file gone", [] { QFile::remove(LocationFileName); }},
        {"record cut short", [&] { WriteFile(LocationFileName, twoPlaces.substr(0, 90)); }},
    };
    for (const Case& c : cases) {
        WriteFile(LocationFileName, twoPlaces);
        WriteFile("NTimes.txt", "the last export\r\n");
        responder->Clear();
        form->FormActivate();
        form->findChild<QListWidget*>("lstMain")->setCurrentRow(0);  // Berlin, record 1
        c.spoil();
        // Cleared again after the activation, so only boxes raised by the export are compared.
        responder->Clear();
        responder->QueueForm(Range("rdbCurrentMonth"));
        Export();
        EXPECT_EQ(Boxes(), std::vector<std::string>({"Error: Cannot open kestrun32.dat"}))
            << c.what;
        EXPECT_EQ(ReadFile("NTimes.txt"), "the last export\r\n") << c.what;
        EXPECT_TRUE(shell->documents.empty()) << c.what;
    }
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReportedAndNotOpened) {
    // A directory named NTimes.txt makes creating the file fail.
    ASSERT_TRUE(QDir().mkdir("NTimes.txt"));
    form->FormActivate();
    responder->QueueForm(Range("rdbCurrentMonth"));
    Export();
    ASSERT_EQ(responder->Boxes().size(), 1u);
    EXPECT_EQ(responder->Boxes()[0].text, "Cannot create file \"NTimes.txt\"");
    EXPECT_EQ(responder->Boxes()[0].icon, BoxIcon::Error);
    EXPECT_TRUE(shell->documents.empty());
    // Only plain files are listed, so the directory is not counted. Seeing just the location file
    // shows the failed export left no partial file.
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList({LocationFileName}));  // no leftovers
}

TEST_F(ExportTest, WithoutASelectedPlaceNothingIsWritten) {
    // An empty location file leaves the list with no current row. The export fails on index -1
    // before creating NTimes.txt.
    WriteFile(LocationFileName, "");
    form->FormActivate();
    responder->QueueForm(Range("rdbCurrentMonth"));
    Export();
    ASSERT_EQ(responder->Boxes().size(), 1u);
    EXPECT_EQ(responder->Boxes()[0].text, "List index out of bounds (-1)");
    EXPECT_FALSE(FileExists("NTimes.txt"));
    EXPECT_TRUE(shell->documents.empty());
}

// Execute returns the number of months: 1 for the current month, 12 for the whole year, 0 when the
// dialog ends without OK. Each time, the current month is checked first.
TEST_F(ExportTest, RangeDialogCountsMonths) {
    struct Case {
        const char* choice;
        bool ok;
        int count;
    };
    for (const Case& c : {Case{"rdbCurrentMonth", true, 1}, Case{"rdbWholeYear", true, 12},
                          Case{"rdbWholeYear", false, 0}}) {
        // A fresh dialog for each case, so the preselection check sees its initial state.
        TfrmExpOption dialog(form.get());
        responder->QueueForm([&](TForm& f) {
            EXPECT_TRUE(f.findChild<QRadioButton*>("rdbCurrentMonth")->isChecked());
            f.findChild<QRadioButton*>(c.choice)->click();
            if (c.ok)
                f.findChild<QPushButton*>("btnOk")->click();
            return f.ModalResult();
        });
        EXPECT_EQ(dialog.Execute(), c.count) << c.choice << c.ok;
    }
}

// The export on the prayer-time library itself.
class ExportLibraryTest : public PlaceSandbox {
protected:
    // The form is reset before the sandbox's own teardown runs.
    void TearDown() override {
        form.reset();
        PlaceSandbox::TearDown();
    }
    std::unique_ptr<TfrmSalaat> form;
};

// "h:nn" as seconds of the day; -1 when it is no such clock time.
int SecondsOfClock(const std::string& text) {
    // Accepts exactly one colon and exactly two minute digits, with hours of any width. For
    // example, "5:07" gives 18420, while "5:7" and "24:00" give -1.
    const QStringList parts = QString::fromStdString(text).split(u':');
    bool hours = false, minutes = false;
    const int h = parts.size() == 2 ? parts[0].toInt(&hours) : 0;
    const int m = parts.size() == 2 ? parts[1].toInt(&minutes) : 0;
    return hours && minutes && parts[1].size() == 2 && h < 24 && m < 60 ? h * 3600 + m * 60 : -1;
}

// A day that runs across midnight is written with each time as the clock
// shows it that night, Maghrib after Zohar.
TEST_F(ExportLibraryTest, ADayAcrossMidnightKeepsItsClockTimes) {
    // The community display, so a day line has the seven cells asserted below.
    generalMode = 0;
    form = std::make_unique<TfrmSalaat>();
    // Each far-north day gets its own one-place file, default location, daylight setting and
    // today. The form is then activated again to take them up.
    for (const FarNorthDay& c : kFarNorthDays) {
        SCOPED_TRACE(c.Trace());
        const TLocationRecord place = Place(c.place, c.longitude, c.latitude, c.timeZone);
        WritePlaces({place});
        registry->WriteString("Location", c.place);
        registry->WriteString("DayLightSavings", c.daylight ? "1" : "0");
        SetToday(c.year, c.month, c.day);
        form->FormActivate();
        ASSERT_EQ(form->findChild<QCheckBox*>("chkDaylight")->isChecked(), c.daylight);
        responder->QueueForm([](TForm& f) {
            // OK alone accepts the preselected current month.
            f.findChild<QPushButton*>("btnOk")->click();  // the current month
            return f.ModalResult();
        });
        form->findChild<QPushButton*>("btnExport")->click();

        const TDateTime day = EncodeDate(c.year, c.month, c.day);
        const std::string file = ReadFile("NTimes.txt");
        // The day's line is found by its Hijri day number and its "mmm d" date right after a CRLF,
        // so the match cannot start inside another line.
        const std::string start =
            IntToStr(TMisri(day).Day()) + "\t" + FormatDateTime("mmm d", day) + "\t\t";
        const std::size_t at = file.find("\r\n" + start);
        ASSERT_NE(at, std::string::npos) << file;
        const QStringList cells =
            QString::fromStdString(file.substr(at + 2, file.find("\r\n", at + 2) - at - 2))
                .split(u'\t');
        ASSERT_EQ(cells.size(), 7);  // day, date, empty, Fajar, Sunrise, Zohar, Maghrib

        TPrayerTimes p;
        DayPrayerTimes(place, day, c.daylight, p);
        const int written[3] = {SecondsOfClock(cells[4].toStdString()),
                                SecondsOfClock(cells[5].toStdString()),
                                SecondsOfClock(cells[6].toStdString())};
        // Cells 4 to 6 (Sunrise, Zohar, Maghrib) are compared with library entries 1, 2 and 4.
        const int library[3] = {SecondsOfDay(p[1]), SecondsOfDay(p[2]), SecondsOfDay(p[4])};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(written[i], library[i] / 60 * 60) << cells.join(u' ').toStdString();
        // Counted forward from the written Sunrise, Zohar must come before Maghrib, even when
        // Maghrib's clock time falls after midnight.
        EXPECT_LT(SecondsAfter(written[0], written[1]), SecondsAfter(written[0], written[2]));
    }
}

}  // namespace
