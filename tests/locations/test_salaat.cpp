/*
 * Exercises the prayer-time form in two setups. SalaatTest opens it on a fixture library whose six
 * day-fraction times are set per test and which records every computation request and the sunrise
 * and sunset it was given. SalaatLibraryTest builds the form on the real library for chosen places
 * and days. In the community layout (generalMode 0) the form shows Sehri ten minutes before Fajar.
 * It also shows Zohar Ends and Asr Ends at two and four twelfths of the Sunrise-to-Maghrib day
 * after Zohar, written into the Asr, Maghrib and Isha labels.
 */
#include "calendar/Projglob.h"
#include "calendar/widgets/PickDate.h"
#include "locations/PrayerTimes.h"
#include "locations/Salaat.h"
#include "locations/records/LocationFile.h"
#include "tests/locations/SalaatFixture.h"
#include "tests/support/FarNorthDays.h"
#include "tests/support/GridClicks.h"
#include "tests/support/Keyboard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class SalaatTest : public SalaatSandbox {
protected:
    void SetUp() override {
        SalaatSandbox::SetUp();
        // The times are indexed in this order: 0 Fajar, 1 Sunrise, 2 Zohar, 3 Asr, 4 Maghrib, 5
        // Isha. Tests change them through library.prayers before activating.
        Open({At(5, 0, 0), At(6, 0, 0), At(12, 10, 0), At(15, 30, 0), At(18, 0, 0), At(19, 30, 0)});
    }

    QLabel* Label(const char* name) const { return form->findChild<QLabel*>(name); }
    // The date fields may be line edits while the times are labels, so a name not found as a
    // QLineEdit falls back to a QLabel.
    QString Text(const char* name) const {
        if (auto* edit = form->findChild<QLineEdit*>(name))
            return edit->text();
        return Label(name)->text();
    }
    QCheckBox* Daylight() const { return form->findChild<QCheckBox*>("chkDaylight"); }
    QListWidget* List() const { return form->findChild<QListWidget*>("lstMain"); }
    // The time rows as "caption value" pairs.
    std::vector<QString> Rows() const {
        // Caption and value label pairs in screen order. In the community layout lblAsr,
        // lblMaghrib and lblIsha hold Zohar Ends, Asr Ends and Maghrib, under the captions on
        // lblAsr2, lblMaghrib2 and lblIsha2.
        static const char* const rows[][2] = {
            {"lblSehri2", "lblSehri"}, {"Label4", "lblFajar"}, {"Label1", "lblSunrise"},
            {"Label2", "lblZohar"},    {"lblAsr2", "lblAsr"},  {"lblMaghrib2", "lblMaghrib"},
            {"lblIsha2", "lblIsha"},
        };
        std::vector<QString> out;
        // A row whose value label is hidden is skipped, so the result shows which rows the layout
        // keeps.
        for (const auto& row : rows)
            if (!Label(row[1])->isHidden())
                out.push_back(Label(row[0])->text() + " " + Label(row[1])->text());
        return out;
    }
};

TEST_F(SalaatTest, CommunityRowsFromTheDaysTimes) {
    form->FormActivate();
    // From Sunrise 06:00 to Maghrib 18:00 is 12 hours, so a twelfth is one hour: Zohar 12:10 plus
    // two twelfths gives 14:10, and plus four gives 16:10. Sehri is Fajar less ten minutes.
    EXPECT_EQ(Rows(),
              std::vector<QString>({"Sehri: 04:50:00", "Fajar: 05:00:00", "Sunrise: 06:00:00",
                                    "Zohar: 12:10:00", "Zohar Ends: 14:10:00", "Asr Ends: 16:10:00",
                                    "Maghrib: 18:00:00"}));
    EXPECT_FALSE(form->findChild<QFrame*>("Bevel4")->isHidden());
}

TEST_F(SalaatTest, SpanDropsTheRemainderOfItsSeconds) {
    // A span of 43205 seconds has a twelfth of 3600.4 seconds, kept as 3600, so the ends stay on
    // whole hours while the Maghrib row shows the extra 5 seconds.
    library.prayers[4] = At(6, 0, 0) + 43205 / 86400.0;  // 12 h 5 s after sunrise
    form->FormActivate();
    EXPECT_EQ(Text("lblAsr"), "14:10:00");
    EXPECT_EQ(Text("lblMaghrib"), "16:10:00");
    EXPECT_EQ(Text("lblIsha"), "18:00:05");
}

// A day whose Maghrib falls after midnight is still a day from Sunrise to
// Maghrib: 21:08:06 long here, so its twelfth is 6340 seconds.
TEST_F(SalaatTest, TheEndsOfZoharAndAsrOfADayPastMidnight) {
    // Sunrise 02:56:00 to Maghrib 00:04:06 the next day spans 76086 seconds, and 76086/12 = 6340.5
    // truncates to 6340. Zohar 13:29:35 plus 12680 s gives 17:00:55, and plus 25360 s gives
    // 20:32:15.
    library.prayers[1] = At(2, 56, 0);
    library.prayers[2] = At(13, 29, 35);
    library.prayers[4] = At(0, 4, 6);
    form->FormActivate();
    const std::vector<QString> rows = Rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[4].toStdString(), "Zohar Ends: 17:00:55");
    EXPECT_EQ(rows[5].toStdString(), "Asr Ends: 20:32:15");
    EXPECT_EQ(rows[6].toStdString(), "Maghrib: 00:04:06");
}

TEST_F(SalaatTest, SehriBeforeMidnightIsTheEveningBefore) {
    struct Case {
        double fajar;
        const char* sehri;
    };
    // Ten minutes before a Fajar earlier than 00:10 wraps to the previous evening: 00:04 gives
    // 23:54, 00:09:59 gives 23:59:59, and exactly 00:10 gives 00:00:00.
    for (const Case& c : {Case{At(0, 4, 0), "23:54:00"}, Case{At(0, 0, 0), "23:50:00"},
                          Case{At(0, 9, 59), "23:59:59"}, Case{At(0, 10, 0), "00:00:00"},
                          Case{At(5, 0, 0), "04:50:00"}}) {
        library.prayers[0] = c.fajar;
        form->FormActivate();
        EXPECT_EQ(Text("lblSehri"), c.sehri) << Text("lblFajar").toStdString();
    }
}

TEST_F(SalaatTest, GeneralModeShowsSixTimesWithoutSehri) {
    // General mode shows the library's Asr, Maghrib and Isha as they are, with no computed ends.
    generalMode = 1;
    form->FormActivate();
    EXPECT_EQ(Rows(),
              std::vector<QString>({"Fajar: 05:00:00", "Sunrise: 06:00:00", "Zohar: 12:10:00",
                                    "Asr: 15:30:00", "Maghrib: 18:00:00", "Isha: 19:30:00"}));
    EXPECT_TRUE(Label("lblSehri2")->isHidden());
    EXPECT_TRUE(form->findChild<QFrame*>("Bevel4")->isHidden());
}

TEST_F(SalaatTest, StartsOnTodayAtTheDefaultPlace) {
    form->FormActivate();
    // The fixture's today is 10 December 2026, shown both as a Hijri date and as an English one.
    EXPECT_EQ(Text("txtMain"), "2 Rajjab, 1448");
    EXPECT_EQ(Text("lblEnglishDate"), "December 10, 2026");
    EXPECT_EQ(List()->currentItem()->text(), "New York City, USA");
    // Activation makes exactly one request, carrying the date and the default place's coordinates
    // and time zone.
    ASSERT_EQ(library.requests.size(), 1u);
    const auto& r = library.requests[0];
    EXPECT_EQ(std::tie(r.day, r.month, r.year), std::make_tuple(10, 12, 2026));
    EXPECT_EQ(r.latitude, 40.716667f);
    EXPECT_EQ(r.longitude, -73.966667f);
    EXPECT_EQ(r.timeZone, -5.0f);

    // Changing the list row recomputes straight away for the new place.
    List()->setCurrentRow(0);  // Berlin
    EXPECT_EQ(library.requests.back().longitude, 13.4f);
}

TEST_F(SalaatTest, TheFirstOfTwoDefaultNamesIsSelected) {
    // The two "Aden" records differ only in longitude; row 0 and a longitude of 45 show that the
    // first match wins here, unlike the Qibla form, which takes the last.
    WriteFile(LocationFileName, FileOf({Place("Aden", 45, 12.8f, 3), Place("Aden", 46, 12.8f, 3),
                                        Place("Zanzibar", 39.2f, -6.16f, 3)}));
    registry->WriteString("Location", "Aden");
    form->FormActivate();
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_EQ(library.requests.back().longitude, 45.0f);
}

TEST_F(SalaatTest, DaylightBoxRecomputesWithTheHour) {
    form->FormActivate();
    Daylight()->click();
    // The box shifts every shown time by one hour: Fajar goes from 05:00 to 06:00, Sehri follows
    // to 05:50, and the Maghrib row goes from 18:00 to 19:00.
    EXPECT_EQ(Text("lblFajar"), "06:00:00");
    EXPECT_EQ(Text("lblSehri"), "05:50:00");
    EXPECT_EQ(Text("lblIsha"), "19:00:00");
    // sunGiven[0] comes from activation and [1] from the click. 0.04166667 is 1/24 of a day, added
    // to sunrise 0.25 (06:00) and sunset 0.75 (18:00).
    ASSERT_EQ(library.sunGiven.size(), 2u);
    EXPECT_DOUBLE_EQ(library.sunGiven[1].first, 0.25 + 0.04166667);
    EXPECT_DOUBLE_EQ(library.sunGiven[1].second, 0.75 + 0.04166667);
    // A second click takes the hour off again, making a third computation.
    Daylight()->click();
    EXPECT_EQ(Text("lblFajar"), "05:00:00");
    EXPECT_DOUBLE_EQ(library.sunGiven[2].first, 0.25);
}

TEST_F(SalaatTest, TheDefaultPlaceBringsItsStoredDaylightChoice) {
    // A stored "1" checks the box before the first computation, so the times already include the
    // hour.
    registry->WriteString("DayLightSavings", "1");
    form->FormActivate();
    EXPECT_TRUE(Daylight()->isChecked());
    ASSERT_EQ(library.requests.size(), 1u);  // one computation, already with the hour
    EXPECT_EQ(Text("lblFajar"), "06:00:00");

    // A default that names no listed place leaves the box as it is.
    registry->WriteString("Location", "Atlantis");
    registry->WriteString("DayLightSavings", "0");
    form->FormActivate();
    EXPECT_TRUE(Daylight()->isChecked());
}

TEST_F(SalaatTest, WithoutPlacesNothingIsComputed) {
    // With no location file the list is empty, no request is made, the labels stay blank and no
    // box is raised.
    QFile::remove(LocationFileName);
    form->FormActivate();
    EXPECT_EQ(List()->count(), 0);
    EXPECT_TRUE(library.requests.empty());
    EXPECT_EQ(Text("lblFajar"), "");
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(SalaatTest, PickingADateSetsBothFieldsAndKeepsThePlace) {
    ASSERT_EQ(frmPickDate, nullptr);
    auto* button = form->findChild<QToolButton*>("btnOpenDueDate");
    // The first callback drives this form; clicking the date button opens the picker modally, and
    // the second queued callback then drives the picker.
    responder->QueueForm([&](TForm& f) {
        List()->setCurrentRow(0);  // Berlin
        Daylight()->click();
        button->click();
        return f.ModalResult();
    });
    responder->QueueForm([&](TForm& picker) {
        const QPoint corner = button->mapToGlobal(QPoint(0, 0));
        // The picker opens with its right edge at the button's left edge and its top just below
        // the button.
        EXPECT_EQ(picker.geometry().right() + 1, corner.x());
        EXPECT_EQ(picker.geometry().top(), corner.y() + button->height());
        // The month after Rajjab is Shaaban. The grid is searched in rows 1 to 6 and all seven
        // columns for the cell whose trimmed text is "15".
        picker.findChild<QToolButton*>("btnNextMonth")->click();
        auto* grid = picker.findChild<TStringGrid*>("grdMain");
        for (int r = 1; r <= 6; ++r)
            for (int c = 0; c < 7; ++c)
                if (Trim(grid->Cell(c, r)) == "15")
                    ClickCell(grid, c, r);
        return picker.ModalResult();
    });
    form->ShowModal();
    EXPECT_EQ(frmPickDate, nullptr);  // a picker for the one call, none left behind
    EXPECT_EQ(Text("txtMain"), "15 Shaaban, 1448");
    EXPECT_EQ(Text("lblEnglishDate"), "January 22, 2027");
    // The place and daylight choice made before picking survive the date change, and the new
    // request uses Berlin's longitude with the picked day.
    EXPECT_EQ(List()->currentItem()->text(), "Berlin");
    EXPECT_TRUE(Daylight()->isChecked());
    const auto& r = library.requests.back();
    EXPECT_EQ(std::tie(r.day, r.month, r.year), std::make_tuple(22, 1, 2027));
    EXPECT_EQ(r.longitude, 13.4f);
    EXPECT_EQ(Text("lblFajar"), "06:00:00");

    // Showing the form again returns to today and the default place.
    form->FormActivate();
    EXPECT_EQ(Text("txtMain"), "2 Rajjab, 1448");
    EXPECT_EQ(List()->currentItem()->text(), "New York City, USA");
}

// The date button is reached with Tab and pressed with Space, and the
// picker it opens answers to the keyboard.
TEST_F(SalaatTest, TheKeyboardPicksADate) {
    responder->QueueForm([&](TForm& f) {
        // TabTo moves focus with Tab until it reaches the button and reports whether it did.
        EXPECT_TRUE(TabTo(&f, f.findChild<QToolButton*>("btnOpenDueDate")));
        // Queued before Space opens the picker, so this callback is next in line to drive it.
        responder->QueueForm([](TForm& picker) {
            // Down moves the picker one week, from 2 Rajjab to 9 Rajjab, and Return accepts that
            // day.
            Press(&picker, Qt::Key_Down);
            Press(&picker, Qt::Key_Return);
            return picker.ModalResult();
        });
        Press(&f, Qt::Key_Space);
        EXPECT_EQ(Text("txtMain"), "9 Rajjab, 1448");
        // The check runs while the form is still modal; returning mrCancel ends the run.
        return mrCancel;
    });
    form->ShowModal();
}

TEST_F(SalaatTest, OkClosesWithOk) {
    responder->QueueForm([&](TForm& f) {
        form->findChild<QPushButton*>("btnOk")->click();
        return f.ModalResult();
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
}

// The form on the prayer-time library itself.
class SalaatLibraryTest : public PlaceSandbox {
protected:
    // Each test here builds the form itself after writing places and setting today, so only
    // teardown is shared.
    void TearDown() override {
        form.reset();
        PlaceSandbox::TearDown();
    }
    std::unique_ptr<TfrmSalaat> form;
};

// Turns "hh:mm:ss" into seconds since midnight, e.g. "17:00:55" becomes 61255. Text that does not
// split into three parts gives -1, which the asserts below reject.
int SecondsOf(const QString& clock) {
    const QStringList parts = clock.split(u':');
    return parts.size() == 3 ? parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt()
                             : -1;
}

TEST_F(SalaatLibraryTest, SehriOfAFajarJustAfterMidnight) {
    // At latitude 65 in mid-June the library puts Fajar a few minutes after
    // midnight.
    generalMode = 0;
    WritePlaces({Place("Lat 65", 20, 65, 1)});
    registry->WriteString("Location", "Lat 65");
    SetToday(2025, 6, 15);
    form = std::make_unique<TfrmSalaat>();
    form->FormActivate();
    const int fajar = SecondsOf(form->findChild<QLabel*>("lblFajar")->text());
    const int sehri = SecondsOf(form->findChild<QLabel*>("lblSehri")->text());
    ASSERT_GE(fajar, 0);
    // Under 600 seconds means Fajar falls within ten minutes after midnight, the case where Sehri
    // wraps.
    ASSERT_LT(fajar, 600);
    // Sehri then lies on the previous evening: a Fajar of 240 s (00:04:00) gives 240 + 86400 - 600
    // = 86040 s, which is 23:54:00.
    EXPECT_EQ(sehri, fajar + 86400 - 600);
}

// Where the day runs across midnight, Zohar Ends and Asr Ends still come
// between Zohar and Maghrib.
TEST_F(SalaatLibraryTest, TheEndsOfZoharAndAsrComeBetweenZoharAndMaghrib) {
    generalMode = 0;
    form = std::make_unique<TfrmSalaat>();
    const auto seconds = [this](const char* label) {
        return SecondsOf(form->findChild<QLabel*>(label)->text());
    };
    // Each case sets the place, the daylight choice and today before activating the same form
    // again.
    for (const FarNorthDay& c : kFarNorthDays) {
        SCOPED_TRACE(c.Trace());
        WritePlaces({Place(c.place, c.longitude, c.latitude, c.timeZone)});
        registry->WriteString("Location", c.place);
        registry->WriteString("DayLightSavings", c.daylight ? "1" : "0");
        SetToday(c.year, c.month, c.day);
        form->FormActivate();
        ASSERT_EQ(form->findChild<QCheckBox*>("chkDaylight")->isChecked(), c.daylight);
        ASSERT_EQ(form->findChild<QLabel*>("lblAsr2")->text(), "Zohar Ends:");
        ASSERT_EQ(form->findChild<QLabel*>("lblMaghrib2")->text(), "Asr Ends:");

        const int sunrise = seconds("lblSunrise");
        const int zohar = seconds("lblZohar");
        // In the community layout, lblIsha holds Maghrib.
        const int maghrib = seconds("lblIsha");
        // Passes only when Maghrib falls after midnight or Sunrise before it. A case that fails
        // would not cross midnight and so would not test the wrap.
        ASSERT_TRUE(maghrib < zohar || sunrise > zohar) << "the day stays on one side of midnight";
        // Every time is measured from Sunrise. adjacent_find with greater_equal finds the first
        // pair that is not strictly increasing, so reaching the end means Zohar < Zohar Ends < Asr
        // Ends < Maghrib.
        const std::vector<int> afterSunrise = {
            SecondsAfter(sunrise, zohar), SecondsAfter(sunrise, seconds("lblAsr")),
            SecondsAfter(sunrise, seconds("lblMaghrib")), SecondsAfter(sunrise, maghrib)};
        EXPECT_TRUE(std::adjacent_find(afterSunrise.begin(), afterSunrise.end(),
                                       std::greater_equal<int>()) == afterSunrise.end())
            << form->findChild<QLabel*>("lblZohar")->text().toStdString() << " "
            << form->findChild<QLabel*>("lblAsr")->text().toStdString() << " "
            << form->findChild<QLabel*>("lblMaghrib")->text().toStdString() << " "
            << form->findChild<QLabel*>("lblIsha")->text().toStdString();
    }
}

}  // namespace
