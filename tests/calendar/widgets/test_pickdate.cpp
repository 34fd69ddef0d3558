/*
 * Drives the TfrmPickDate month picker for TMisri dates through its grid, its month buttons and
 * the keyboard. Each test gets a fresh form from the fixture. Tests that open it queue a callback
 * on the sandbox responder, which acts on the shown form and returns its modal result, then call
 * Execute with a start date and a screen point. Row 0 of the grid holds weekday letters and rows 1
 * to 6 hold the days. Clicks, Enter and month steps move the form's picked date, which Execute
 * returns unless Escape cancels. RecordingCanvas captures what PaintCell draws, so colours and
 * fonts can be checked.
 */
#include "calendar/widgets/PickDate.h"
#include "tests/calendar/SameDate.h"
#include "tests/support/GridClicks.h"
#include "tests/support/Keyboard.h"
#include "tests/support/MonthGridRows.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/Sandbox.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class PickDateTest : public Sandbox {
protected:
    void SetUp() override {
        Sandbox::SetUp();
        form = std::make_unique<TfrmPickDate>();
        // The day grid is found by its object name, and every later step in the fixture needs it.
        grid = form->findChild<TStringGrid*>("grdMain");
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override {
        // The form is destroyed before the sandbox is torn down, so it goes while everything the
        // sandbox set up still exists.
        form.reset();
        Sandbox::TearDown();
    }
    // Row 0 holds the weekday titles.
    std::vector<std::string> Rows() const { return MonthGridRows(*grid, 1); }
    void Click(const char* name) { form->findChild<QToolButton*>(name)->click(); }

    std::unique_ptr<TfrmPickDate> form;
    TStringGrid* grid = nullptr;
};

TEST_F(PickDateTest, SundayAndSaturdayStarts) {
    // The first argument places day 1: by the test's notes, 7 puts it under Sunday and 6 under
    // Saturday.
    form->FillGrid(7, 29);  // day 1 a Sunday
    EXPECT_EQ(Rows()[0], "1 2 3 4 5 6 7");
    EXPECT_EQ(Rows()[4], "29 . . . . . .");
    // With a Saturday start, row 1 holds only day 1 and rows 2 to 5 hold days 2 to 29, so day 30
    // needs row 6.
    form->FillGrid(6, 30);  // day 1 a Saturday: a 30-day month reaches row 6
    EXPECT_EQ(Rows()[0], ". . . . . . 1");
    EXPECT_EQ(Rows()[5], "30 . . . . . .");
    // Column 0 is Sunday and column 3 Wednesday, so weeks start on Sunday.
    EXPECT_EQ(grid->Cell(0, 0), "S");
    EXPECT_EQ(grid->Cell(3, 0), "W");
}

TEST_F(PickDateTest, ShowMonthCountsTheLeapDay) {
    // The largest day number in rows 1 to 6 is the length of the month shown.
    auto lastDay = [&] {
        int last = 0;
        for (int r = 1; r <= 6; ++r)
            for (int c = 0; c < 7; ++c)
                last = std::max(last, TMisri::ToInt(grid->Cell(c, r).c_str()));
        return last;
    };
    // The arguments run day, month, year. Month 12, Zil-Haj, has 30 days in 1418 and 29 in 1419.
    form->ShowMonth(TMisri(5, 12, 1418));  // a leap year
    EXPECT_EQ(form->findChild<QLabel*>("lblMonth")->text(), "Zil-Haj");
    EXPECT_EQ(lastDay(), 30);
    form->ShowMonth(TMisri(5, 12, 1419));
    EXPECT_EQ(lastDay(), 29);
}

TEST_F(PickDateTest, ClicksOutsideTheDaysLeaveItOpen) {
    responder->QueueForm([&](TForm& f) {
        ClickCell(grid, 0, 0);  // the letter row
        ClickCell(grid, 6, 6);  // a blank cell
        // Neither click sets a modal result, so the form stays open, and returning mrNone makes
        // Execute give back the start date.
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_TRUE(f.isVisible());
        return f.ModalResult();
    });
    const TMisri start(12, 3, 1447);
    EXPECT_TRUE(SameDate(form->Execute(start, 500, 400), start));
}

TEST_F(PickDateTest, NextMonthThenPickOrClose) {
    responder->QueueForm([&](TForm& f) {
        // The month after Zil-Haj 1446 is Moharram 1447, so clicking 15 picks 15/1/1447 across the
        // year end.
        Click("btnNextMonth");
        for (int r = 1; r <= 6; ++r)
            for (int c = 0; c < 7; ++c)
                if (Trim(grid->Cell(c, r)) == "15")
                    ClickCell(grid, c, r);
        return f.ModalResult();
    });
    EXPECT_TRUE(SameDate(form->Execute(TMisri(12, 12, 1446), 500, 400), TMisri(15, 1, 1447)));

    responder->QueueForm([&](TForm& f) {
        Click("btnNextMonth");
        // Closing without a pick still returns a date, because the month step already moved the
        // picked date to day 1 of month 4.
        f.close();
        return f.ModalResult();
    });
    EXPECT_TRUE(SameDate(form->Execute(TMisri(12, 3, 1447), 500, 400), TMisri(1, 4, 1447)));
}

// A click on a day picks that day of the month shown, whichever month and
// year that is.
TEST_F(PickDateTest, APickTakesTheMonthAndYearShown) {
    struct Case {
        TMisri start;
        std::vector<const char*> steps;
        AnsiString day;
        TMisri picked;
    };
    // The third case steps back from Moharram 1449 into Zil-Haj 1448, which has a 30th day only
    // because 1448 is leap.
    const Case cases[] = {
        {TMisri(12, 8, 1448), {}, "20", TMisri(20, 8, 1448)},
        {TMisri(29, 7, 1450), {"btnNextMonth", "btnNextMonth"}, "27", TMisri(27, 9, 1450)},
        {TMisri(3, 1, 1449), {"btnPrevMonth"}, "30", TMisri(30, 12, 1448)},  // 1448 is leap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Parts(c.start));
        responder->QueueForm([&](TForm& f) {
            for (const char* step : c.steps)
                Click(step);
            for (int r = 1; r <= 6; ++r)
                for (int col = 0; col < 7; ++col)
                    if (Trim(grid->Cell(col, r)) == c.day)
                        ClickCell(grid, col, r);
            return f.ModalResult();
        });
        EXPECT_TRUE(SameDate(form->Execute(c.start, 500, 400), c.picked));
    }
}

TEST_F(PickDateTest, OpensBelowTheButtonAndStaysOnScreen) {
    responder->QueueForm([](TForm& f) {
        // QRect::right() is the last pixel column, so right() + 1 is the edge itself and must
        // equal the x passed in. The top equals y.
        EXPECT_EQ(f.geometry().right() + 1, 500);
        EXPECT_EQ(f.geometry().top(), 400);
        return mrCancel;
    });
    form->Execute(TMisri(), 500, 400);
    responder->QueueForm([](TForm& f) {
        EXPECT_GE(f.geometry().left(), 0);
        EXPECT_GE(f.geometry().top(), 0);
        return mrCancel;
    });
    // This point would put the form left of and above the screen, so the form must be moved back
    // onto it.
    form->Execute(TMisri(), 20, -50);
}

// A date field's button opens a picker on the field's date just below
// itself, the picker's right edge at the button's left edge, whether the
// program made its picker or not.
TEST_F(PickDateTest, ADateButtonOpensAPickerBelowItself) {
    QWidget window;
    window.setGeometry(200, 150, 300, 200);
    QToolButton button(&window);
    button.setGeometry(180, 40, 19, 22);
    window.show();
    // The picker's top-right corner must meet this point, moved down by the button's height.
    const QPoint corner = button.mapToGlobal(QPoint(0, 0));
    // Runs once with the fixture's form in frmPickDate and once with none, so PickDateBelow is
    // checked both when it reuses a picker and when it makes its own.
    for (TfrmPickDate* program : {form.get(), static_cast<TfrmPickDate*>(nullptr)}) {
        SCOPED_TRACE(program ? "the program's picker" : "no picker in the program");
        frmPickDate = program;
        const TfrmPickDate* opened = nullptr;
        responder->QueueForm([&](TForm& f) {
            auto& picker = dynamic_cast<TfrmPickDate&>(f);
            opened = &picker;
            EXPECT_EQ(picker.geometry().right() + 1, corner.x());
            EXPECT_EQ(picker.geometry().top(), corner.y() + button.height());
            EXPECT_TRUE(SameDate(picker.picked, TMisri(3, 9, 1447)));
            // Setting picked and returning mrOk makes the picker finish on 15/9/1447, and
            // PickDateBelow must return that date.
            picker.picked = TMisri(15, 9, 1447);
            return mrOk;
        });
        EXPECT_TRUE(SameDate(PickDateBelow(&button, TMisri(3, 9, 1447)), TMisri(15, 9, 1447)));
        ASSERT_NE(opened, nullptr);
        if (program) {
            EXPECT_EQ(opened, program);
        }
        EXPECT_EQ(frmPickDate, program);  // none made for the program
    }
    // frmPickDate pointed at the fixture's form, which TearDown destroys, so it is cleared before
    // the test ends.
    frmPickDate = nullptr;
}

// Which cells are drawn on yellow, and how.
std::vector<AnsiString> Highlighted(TfrmPickDate& form, TStringGrid& grid) {
    // Paints each cell, header row included, on its own canvas and collects the texts drawn on a
    // yellow brush. Each of those must also be bold and underlined.
    std::vector<AnsiString> days;
    for (int r = 0; r <= 6; ++r)
        for (int c = 0; c < 7; ++c) {
            RecordingCanvas canvas;
            grid.PaintCell(canvas, c, r);
            for (const auto& op : canvas.ops)
                if (op.kind == RecordingCanvas::Op::Text && op.brush.Color == clYellow) {
                    EXPECT_EQ(op.font.Style, fsBold | fsUnderline);
                    days.push_back(op.text);
                }
        }
    (void)form;
    return days;
}

TEST_F(PickDateTest, TheHighlightFollowsThePickedDay) {
    form->picked = TMisri(17, 9, 1447);
    form->FormActivate();
    EXPECT_EQ(Highlighted(*form, *grid), std::vector<AnsiString>{"17"});
    // A month step moves the picked day to day 1 of the new month, and the highlight moves with
    // it.
    Click("btnNextMonth");
    EXPECT_EQ(Highlighted(*form, *grid), std::vector<AnsiString>{"1"});
    Click("btnPrevMonth");
    // Two steps back from month 10 land on month 8, again on day 1.
    Click("btnPrevMonth");
    EXPECT_TRUE(SameDate(form->picked, TMisri(1, 8, 1447)));
    EXPECT_EQ(Highlighted(*form, *grid), std::vector<AnsiString>{"1"});
}

TEST_F(PickDateTest, CellColours) {
    form->ShowMonth(TMisri(17, 9, 1447));
    RecordingCanvas header;
    // Column 2 of the letter row is Tuesday, drawn as "T".
    grid->PaintCell(header, 2, 0);
    const auto* letter = header.FindText("T");
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->font.Color, clWhite);
    EXPECT_EQ(letter->brush.Color, clNavy);
    EXPECT_EQ(letter->font.Style, fsBold | fsItalic);
    // Centred: half the cell width less half the text width.
    const TRect cell = grid->CellRect(2, 0);
    // Integer halves: for a cell at Left 0 and 40 wide and a text 9 wide, the letter starts at 20
    // - 4 = 16.
    EXPECT_EQ(letter->rect.Left, cell.Left + cell.Width() / 2 - letter->rect.Width() / 2);
    EXPECT_EQ(letter->rect.Top, cell.Top);

    // Day 1 is picked, so it is drawn highlighted. It is left out of the Monday check in case it
    // falls there.
    form->picked = TMisri(1, 9, 1447);
    for (int r = 1; r <= 6; ++r) {
        RecordingCanvas sunday;
        // Every day drawn in the Sunday column must be red, and every other Monday day black.
        grid->PaintCell(sunday, 0, r);
        for (const auto& op : sunday.ops)
            if (op.kind == RecordingCanvas::Op::Text) {
                EXPECT_EQ(op.font.Color, clRed) << r;
            }
        RecordingCanvas monday;
        grid->PaintCell(monday, 1, r);
        for (const auto& op : monday.ops)
            if (op.kind == RecordingCanvas::Op::Text && op.text != "1") {
                EXPECT_EQ(op.font.Color, clBlack) << r;
            }
    }
}

// The open picker takes the keyboard: the arrows move the day by one day or
// one week, across month ends; Enter picks the day as a click does; Escape
// cancels, giving back the date it opened on.
TEST_F(PickDateTest, TheKeyboardPicksADay) {
    // Month lengths come through the traces. 30 Moharram 1447 plus a day is 1/2, so that Moharram
    // has 30 days. 3/5 less a week is 25/4, since 3 - 7 = -4 and 29 - 4 = 25, so month 4 of 1447
    // has 29 days.
    const struct {
        const char* what;
        TMisri start;
        std::vector<Qt::Key> keys;
        TMisri result;
    } cases[] = {
        {"Enter at once", TMisri(12, 3, 1447), {Qt::Key_Return}, TMisri(12, 3, 1447)},
        {"two days on",
         TMisri(12, 3, 1447),
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Enter},
         TMisri(14, 3, 1447)},
        {"a week on", TMisri(12, 3, 1447), {Qt::Key_Down, Qt::Key_Return}, TMisri(19, 3, 1447)},
        {"into the next month",
         TMisri(30, 1, 1447),
         {Qt::Key_Right, Qt::Key_Return},
         TMisri(1, 2, 1447)},
        {"into the year before",
         TMisri(1, 1, 1447),
         {Qt::Key_Left, Qt::Key_Return},
         TMisri(29, 12, 1446)},
        {"a week back, a month back",
         TMisri(3, 5, 1447),
         {Qt::Key_Up, Qt::Key_Return},
         TMisri(25, 4, 1447)},
        {"Escape after moving",
         TMisri(12, 3, 1447),
         {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape},
         TMisri(12, 3, 1447)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        responder->QueueForm([&](TForm& f) {
            for (Qt::Key key : c.keys)
                Press(&f, key);
            // Enter, Return and Escape each close the form, so it must already be hidden when the
            // callback returns.
            EXPECT_FALSE(f.isVisible());
            return f.ModalResult();
        });
        // The Escape case gives back the start date even after four moves.
        EXPECT_EQ(form->Execute(c.start, 500, 400), c.result);
    }
}

// The arrows and the month buttons keep to the accepted years, 1 Moharram 1
// to 29 Zil-Haj 30000: at either end they stop there, without a box, and
// the picker stays open until Enter picks.
TEST_F(PickDateTest, TheArrowsAndMonthStepsStopAtTheEndsOfTheYears) {
    // The ends clamp and do not refuse. A week back from 3/1/1 stops at 1/1/1, and a week on from
    // 25/12/30000 stops at 29/12/30000. Inside the range, 3/1/2 less a week is 25/12/1, because
    // Zil-Haj of year 1 has 29 days: 29 + 3 - 7 = 25. At either end a month button leaves the date
    // as it was, day included.
    const struct {
        const char* what;
        TMisri start;
        std::vector<Qt::Key> keys;
        const char* button;  // reached with Tab and pressed with Space, after the keys
        TMisri result;
        const char* month;  // shown before Enter
    } cases[] = {
        {"a day back from the first day",
         TMisri(1, 1, 1),
         {Qt::Key_Left},
         nullptr,
         TMisri(1, 1, 1),
         "Moharram"},
        {"a week back to the first day",
         TMisri(3, 1, 1),
         {Qt::Key_Up},
         nullptr,
         TMisri(1, 1, 1),
         "Moharram"},
        {"a week back, then one on",
         TMisri(3, 1, 1),
         {Qt::Key_Up, Qt::Key_Right},
         nullptr,
         TMisri(2, 1, 1),
         "Moharram"},
        {"a day on from the last day",
         TMisri(29, 12, 30000),
         {Qt::Key_Right},
         nullptr,
         TMisri(29, 12, 30000),
         "Zil-Haj"},
        {"a week on to the last day",
         TMisri(25, 12, 30000),
         {Qt::Key_Down},
         nullptr,
         TMisri(29, 12, 30000),
         "Zil-Haj"},
        {"inside the years a week still crosses the year",
         TMisri(3, 1, 2),
         {Qt::Key_Up},
         nullptr,
         TMisri(25, 12, 1),
         "Zil-Haj"},
        {"the month before the first",
         TMisri(9, 1, 1),
         {},
         "btnPrevMonth",
         TMisri(9, 1, 1),
         "Moharram"},
        {"the month after the last",
         TMisri(9, 12, 30000),
         {},
         "btnNextMonth",
         TMisri(9, 12, 30000),
         "Zil-Haj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        responder->QueueForm([&](TForm& f) {
            for (Qt::Key key : c.keys)
                Press(&f, key);
            if (c.button) {
                EXPECT_TRUE(TabTo(&f, f.findChild<QToolButton*>(c.button)));
                Press(&f, Qt::Key_Space);
            }
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.findChild<QLabel*>("lblMonth")->text().toStdString(), c.month);
            // Enter picks the day shown; Tab first brings the keys back to the grid.
            EXPECT_TRUE(TabTo(&f, grid));
            Press(&f, Qt::Key_Return);
            return f.ModalResult();
        });
        EXPECT_EQ(form->Execute(c.start, 500, 400), c.result);
        EXPECT_TRUE(responder->Boxes().empty());
    }
}

// The month buttons are reached with Tab and pressed with Space.
TEST_F(PickDateTest, TabAndSpaceStepTheMonths) {
    // From month 3 of 1447 it steps back once to month 2, then on twice to month 4.
    responder->QueueForm([&](TForm& f) {
        auto* prev = f.findChild<QToolButton*>("btnPrevMonth");
        auto* next = f.findChild<QToolButton*>("btnNextMonth");
        EXPECT_TRUE(TabTo(&f, prev));
        Press(&f, Qt::Key_Space);
        EXPECT_EQ(f.findChild<QLabel*>("lblMonth")->text(), "Safar");
        EXPECT_TRUE(TabTo(&f, next));
        Press(&f, Qt::Key_Space);
        Press(&f, Qt::Key_Space);
        EXPECT_EQ(f.findChild<QLabel*>("lblMonth")->text(), "Rabi-ul-Aakhar");
        // Back in the grid, Enter picks the day shown: day 1 of that month.
        EXPECT_TRUE(TabTo(&f, grid));
        Press(&f, Qt::Key_Return);
        return f.ModalResult();
    });
    EXPECT_EQ(form->Execute(TMisri(12, 3, 1447), 500, 400), TMisri(1, 4, 1447));
}

}  // namespace
