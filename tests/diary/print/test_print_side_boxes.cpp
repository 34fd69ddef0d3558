/*
 * Tests for the boxes drawn beside the month grid: the prayer-time table and the events and
 * birthdays lists. Each draws onto a recording canvas at 600 pixels per inch, and the tests find
 * rows by where the texts and lines fall. The fixture sets a Mumbai place on the print settings,
 * and FixedPrayerTimes records what the table asks for, so each request and the sunrise and sunset
 * it was given can be checked. In SetUp a document is begun and ended once on a 600 by 600
 * recording printer before any drawing.
 */
#include "calendar/Projglob.h"
#include "diary/print/PrintPrimitives.h"
#include "diary/print/PrintSideBoxes.h"
#include "locations/PrayerTimes.h"
#include "platform/widgets/Printer.h"
#include "tests/diary/print/MonthFinder.h"
#include "tests/support/FarNorthDays.h"
#include "tests/support/FixedPrayerTimes.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

using Op = RecordingCanvas::Op;

class PrintSideBoxesTest : public Sandbox {
protected:
    void SetUp() override {
        Sandbox::SetUp();
        RecordingPrinter printer(600, 600);
        BeginPrintDoc(&printer);
        printer.EndDoc();
        canvas.PixelsPerInch = 600;
        SetLocationName(settings.location, "Mumbai, India");
        settings.location.latitude = 18.9f;
        settings.location.longitude = 72.8f;
        settings.location.timeZone = 5.5f;
    }

    // The texts drawn in table row `row`, left to right.
    std::vector<AnsiString> TableRow(int row) const {
        std::vector<AnsiString> texts;
        for (const Op& op : canvas.ops)
            if (op.kind == Op::Text && op.rect.Top > kTop + row * kRowH &&
                op.rect.Bottom < kTop + (row + 1) * kRowH)
                texts.push_back(op.text);
        return texts;
    }

    static constexpr int kTop = 1700;
    // The table runs from 1700 to 8000, and 6300 over 34 rows gives 185 in integer division.
    static constexpr int kRowH = 6300 / 34;  // 185
    const TRect table = Rect(500, kTop, 3000, 8000);
    FixedPrayerTimes times;
    RecordingCanvas canvas;
    TPrintSettings settings;
};

// Day rows run from row 3 to row 31 for 29 days, and one prayer-time request is made per day with
// the fixture's coordinates. The ruling still covers 31 day rows, the most a month can have.
TEST_F(PrintSideBoxesTest, TableRowsOfA29DayMonth) {
    settings.month = TMisri(1, 2, 1447);  // Safar: 29 days
    settings.dayLight = 0;
    settings.salaatColor = clGreen;
    PrintSalaatTable({}, &canvas, table, settings);

    EXPECT_EQ(TableRow(0), std::vector<AnsiString>{"Salaat timings for:"});
    EXPECT_EQ(TableRow(1), std::vector<AnsiString>{"Mumbai, India"});
    EXPECT_EQ(TableRow(2), (std::vector<AnsiString>{"Hijri", "English", "Fajar", "Sunrise", "Zohar",
                                                    "Maghrib"}));
    const AnsiString first = FormatDateTime("mmm, d", settings.month.ToDateTime());
    EXPECT_EQ(TableRow(3),
              (std::vector<AnsiString>{"1", first, "4:48 am", "6:00 am", "12:00 pm", "6:00 pm"}));
    EXPECT_EQ(TableRow(31)[0], "29");
    EXPECT_TRUE(TableRow(32).empty());
    EXPECT_TRUE(TableRow(33).empty());
    EXPECT_EQ(times.requests.size(), 29u);
    EXPECT_FLOAT_EQ(times.requests[0].latitude, 18.9f);
    EXPECT_FLOAT_EQ(times.requests[0].longitude, 72.8f);
    EXPECT_FLOAT_EQ(times.requests[0].timeZone, 5.5f);

    int lines = 0;
    for (const Op& op : canvas.ops) {
        if (op.kind == Op::Text) {
            // Every text of the table, headings included, takes salaatColor, while its lines stay
            // black.
            EXPECT_EQ(op.font.Color, clGreen) << op.text;
        }
        if (op.kind == Op::Line) {
            ++lines;
            EXPECT_EQ(op.pen.Color, clBlack);
        }
    }
    // The line under the title, five column lines and 31 ruled day rows.
    EXPECT_EQ(lines, 1 + 5 + 31);
    const Op* title = canvas.FindText("Salaat timings for:");
    EXPECT_EQ(title->font.Name, "Times New Roman");
    EXPECT_EQ(title->brush.Style, bsClear);
    EXPECT_EQ(canvas.FindText("Fajar")->font.Name, "Arial");
}

// The spring month is a Hijri month starting on 25 March, and the first Sunday of April is found
// for its year. The autumn month is the one holding the last Sunday of October 2026.
TEST_F(PrintSideBoxesTest, DaylightWindow) {
    struct Case {
        TMisri month;
        int dayLight;
    };
    const TMisri spring = FindHijriMonthStartingOn(3, 25);
    int year = 0, m = 0, d = 0;
    DecodeDate(spring.ToDateTime(), year, m, d);
    const TDateTime april = FirstSundayOfApril(static_cast<short>(year));
    const TMisri autumn(TDateTime(LastSundayOfOctober(2026)));
    const TDateTime october = LastSundayOfOctober(2026);
    const Case cases[] = {{spring, 1}, {spring, 0}, {autumn, 1}};
    for (const Case& c : cases) {
        times.sunGiven.clear();
        times.requests.clear();
        settings.month = c.month;
        settings.dayLight = c.dayLight;
        PrintSalaatTable({}, &canvas, table, settings);
        ASSERT_EQ(times.sunGiven.size(), static_cast<std::size_t>(c.month.DaysInMonth()));
        TDateTime date = c.month.FirstOfMonth().ToDateTime();
        for (std::size_t i = 0; i < times.sunGiven.size(); ++i, date += 1) {
            const bool inWindow = c.month == spring ? date >= april : date < october;
            // The fixed times give sunrise at a quarter of the day and sunset at three quarters
            // (6:00 am and 6:00 pm). Daylight adds DaylightHour only to days inside the window:
            // from the April Sunday on in spring, before the October Sunday in autumn.
            const double hour = c.dayLight && inWindow ? DaylightHour : 0;
            EXPECT_DOUBLE_EQ(times.sunGiven[i].first, 0.25 + hour) << i;
            EXPECT_DOUBLE_EQ(times.sunGiven[i].second, 0.75 + hour) << i;
        }
    }
}

// On a Gregorian page the rows follow 1 to 31 December 2026. The first column shows the Hijri day
// of each date, and the last request is for 31 December.
TEST_F(PrintSideBoxesTest, GregorianPageFollowsTheHijriDays) {
    settings.month = TMisri(EncodeDate(2026, 12, 10));
    PrintSource src;
    src.gregorianShown = true;
    PrintSalaatTable(src, &canvas, table, settings);
    TMisri h(EncodeDate(2026, 12, 1));
    // NextDay moves the Hijri date in step with the rows, so the expected Hijri day carries across
    // the Hijri month change inside December.
    for (int k = 1; k <= 31; ++k, h.NextDay()) {
        const auto row = TableRow(k + 2);
        ASSERT_EQ(row.size(), 6u) << k;
        EXPECT_EQ(row[0], IntToStr(h.Day())) << k;
        EXPECT_EQ(row[1], "Dec, " + IntToStr(k));
    }
    EXPECT_EQ(times.requests.back().day, 31);
    EXPECT_EQ(times.requests.back().month, 12);
}

TEST_F(PrintSideBoxesTest, ListBoxes) {
    const TRect box = Rect(8100, 1700, 10500, 5000);
    settings.gridColor = clTeal;
    settings.eventsColor = clMaroon;
    PrintSource src;
    // The third event has a blank date, and nothing from it onward is drawn; rows read "date -
    // text" with any trailing space kept.
    src.events = {{"1", "New moon"}, {"15", "Full moon "}, {"  ", "ignored"}, {"20", "after"}};
    src.birthdays = {{"3", "Birthday", "Ali"}, {"9", "Anniversary", "Sara and Omar"}};
    PrintEventsBox(src, &canvas, box, settings);
    EXPECT_EQ(canvas.Texts(),
              (std::vector<AnsiString>{"Calendar Events", "1 - New moon", "15 - Full moon "}));
    ASSERT_EQ(canvas.ops[0].kind, Op::Rectangle);
    EXPECT_EQ(canvas.ops[0].rect, box);
    EXPECT_EQ(canvas.ops[0].pen.Color, clTeal);
    const Op* header = canvas.FindText("Calendar Events");
    EXPECT_EQ(header->font.Name, "Times New Roman");
    EXPECT_EQ(header->font.Style, fsBold | fsItalic);
    const Op* row = canvas.FindText("1 - New moon");
    // 8181 is 8100 plus 8100 / 100.
    EXPECT_EQ(row->rect.Left, 8181);  // indented by a hundredth of the box's left edge
    EXPECT_EQ(row->font.Color, clMaroon);
    EXPECT_EQ(row->font.Style, fsItalic);
    for (const Op& op : canvas.ops)
        if (op.kind == Op::Line) {
            EXPECT_EQ(op.pen.Style, psDot);
            EXPECT_EQ(op.rect.Left, 8100);
            EXPECT_EQ(op.rect.Right, 10500);
        }

    RecordingCanvas birthdays;
    birthdays.PixelsPerInch = 600;
    PrintBirthdaysBox(src, &birthdays, box, settings);
    EXPECT_EQ(birthdays.Texts(),
              (std::vector<AnsiString>{"Birthdays / Anniversaries", "3 - Birthday - Ali",
                                       "9 - Anniversary - Sara and Omar"}));
    // Birthday rows stay black although eventsColor is maroon, and they read "date - kind - name".
    EXPECT_EQ(birthdays.FindText("3 - Birthday - Ali")->font.Color, clBlack);

    // With no events, only the box, the header band and the header text are drawn, and no dotted
    // rules.
    RecordingCanvas empty;
    PrintEventsBox({}, &empty, box, settings);
    EXPECT_EQ(empty.Texts(), std::vector<AnsiString>{"Calendar Events"});
    EXPECT_EQ(empty.ops.size(), 3u);  // the box, the header band, the header
}

// Sixty events cannot fit. Each drawn row gets one dotted rule, so the rules' tops give the pitch,
// and the texts are the rules plus the header.
TEST_F(PrintSideBoxesTest, ALongListIsCutAtTheBoxBottom) {
    const TRect box = Rect(8100, 5100, 10500, 8000);
    PrintSource src;
    for (int i = 1; i <= 60; ++i)
        src.events.push_back({IntToStr(i), "an event with a long text"});
    PrintEventsBox(src, &canvas, box, settings);
    std::vector<int> rules;
    for (const Op& op : canvas.ops)
        if (op.kind == Op::Line)
            rules.push_back(op.rect.Top);
    ASSERT_GE(rules.size(), 2u);
    const int pitch = rules[1] - rules[0];
    // Every printed row ends inside the box, and the next one would not have.
    EXPECT_LE(rules.back(), box.Bottom);
    EXPECT_GT(rules.back() + pitch, box.Bottom);
    EXPECT_EQ(canvas.Texts().size(), rules.size() + 1);
    EXPECT_LT(rules.size(), 60u);
}

// "h:nn am/pm" as seconds of the day; -1 when it is no such clock time.
int SecondsOfClock(const AnsiString& text) {
    const QStringList parts = ToQString(text).split(u' ');
    const QStringList clock = parts.size() == 2 ? parts[0].split(u':') : QStringList();
    bool hours = false, minutes = false;
    const int h = clock.size() == 2 ? clock[0].toInt(&hours) : 0;
    const int m = clock.size() == 2 ? clock[1].toInt(&minutes) : 0;
    if (!hours || !minutes || clock[1].size() != 2 || h < 1 || h > 12 || m > 59 ||
        (parts[1] != "am" && parts[1] != "pm"))
        return -1;
    return (h % 12 + (parts[1] == "pm" ? 12 : 0)) * 3600 + m * 60;
}

// A day that runs across midnight is printed with each time as the clock
// shows it that night, Maghrib after Zohar.
TEST(PrintSalaatTableTest, ADayAcrossMidnightKeepsItsClockTimes) {
    for (const FarNorthDay& c : kFarNorthDays) {
        SCOPED_TRACE(c.Trace());
        TPrintSettings settings;
        SetLocationName(settings.location, c.place);
        settings.location.longitude = c.longitude;
        settings.location.latitude = c.latitude;
        settings.location.timeZone = c.timeZone;
        const TDateTime day = EncodeDate(c.year, c.month, c.day);
        settings.month = TMisri(day);
        settings.dayLight = c.daylight ? 1 : 0;
        RecordingCanvas canvas;
        canvas.PixelsPerInch = 600;
        const TRect table = Rect(500, 1700, 3000, 8000);
        PrintSalaatTable({}, &canvas, table, settings);

        const int rowHeight = (table.Bottom - table.Top) / 34;
        // The same 185 pitch as the table drawn, with the row's edges allowed to touch the band
        // here.
        const int top = table.Top + (TMisri(day).Day() + 2) * rowHeight;
        std::vector<AnsiString> row;
        for (const RecordingCanvas::Op& op : canvas.ops)
            if (op.kind == RecordingCanvas::Op::Text && op.rect.Top >= top &&
                op.rect.Bottom <= top + rowHeight)
                row.push_back(op.text);
        ASSERT_EQ(row.size(), 6u);  // day, date, Fajar, Sunrise, Zohar, Maghrib
        ASSERT_EQ(row[1], FormatDateTime("mmm, d", day));

        TPrayerTimes p;
        DayPrayerTimes(settings.location, day, c.daylight, p);
        const int printed[3] = {SecondsOfClock(row[3]), SecondsOfClock(row[4]),
                                SecondsOfClock(row[5])};
        // The library's entries 1, 2 and 4 are compared with the printed Sunrise, Zohar and
        // Maghrib, in that order.
        const int library[3] = {SecondsOfDay(p[1]), SecondsOfDay(p[2]), SecondsOfDay(p[4])};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(printed[i], library[i] / 60 * 60) << row[3] << " " << row[4] << " " << row[5];
        EXPECT_LT(SecondsAfter(printed[0], printed[1]), SecondsAfter(printed[0], printed[2]));
    }
}

}  // namespace
