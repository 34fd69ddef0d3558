/*
 * Draws one landscape calendar page: a title box, an optional prayer-time table on the left,
 * optional events and birthdays boxes on the right, optional small grids of the months before and
 * after under the main grid, and the month grid in whatever space is left. PrintCalendarPage works
 * out the grid's box from which side parts are printed, then calls the drawing functions in turn.
 * PrintSmallMonth reuses PrintMonthGrid with a copy of the settings moved one month and `large`
 * set to 0. Each drawing function saves the canvas state and restores it at its end, so fonts,
 * pens and brushes set by one never reach the next.
 */
#include "diary/print/PrintPage.h"

#include "calendar/Projglob.h"
#include "diary/print/PrintPrimitives.h"
#include "diary/print/PrintSideBoxes.h"
#include "platform/widgets/Printer.h"

namespace {

constexpr TColor kHeaderStripColor = 0xC0C0C0;
constexpr int kGridRows = 5;
constexpr int kGridColumns = 7;
constexpr int kCells = kGridRows * kGridColumns;
// Taken off the right and bottom of each day's box so its text keeps clear of the cell's lines.
constexpr int kDayBoxInset = 50;

constexpr const char* kLargeDayNames[kGridColumns] = {"Sun",   "Mon", "Tue", "Wed",
                                                      "Thurs", "Fri", "Sat"};
constexpr const char* kSmallDayNames[kGridColumns] = {"S", "M", "T", "W", "T", "F", "S"};

}  // namespace

// All boxes share one coordinate space: the title spans 500..5500 across, and the side parts and
// grid run from 1700 down to at most 8000.
void PrintCalendarPage(const PrintSource& main, TPrintSettings settings) {
    TPrinter* printer = Printer();
    printer->SetOrientation(poLandscape);
    BeginPrintDoc(printer);
    try {
        PrintPageTitle(main, printer->Canvas(), Rect(500, 500, 5500, 1500), settings);

        int gridLeft = 500;
        // The table takes 500..3000, so the grid starts 50 to its right.
        if (settings.printSalaat) {
            PrintSalaatTable(main, printer->Canvas(), Rect(500, 1700, 3000, 8000), settings);
            gridLeft = 3050;
        }
        int gridRight = 10500;
        if (settings.printEvents) {
            if (settings.printBirthdays) {
                PrintEventsBox(main, printer->Canvas(), Rect(8100, 1700, 10500, 5000), settings);
                PrintBirthdaysBox(main, printer->Canvas(), Rect(8100, 5100, 10500, 8000), settings);
            } else {
                PrintEventsBox(main, printer->Canvas(), Rect(8100, 1700, 10500, 8000), settings);
            }
            // Either side box takes 8100..10500, so the grid ends 100 before it.
            gridRight = 8000;
        } else if (settings.printBirthdays) {
            PrintBirthdaysBox(main, printer->Canvas(), Rect(8100, 1700, 10500, 8000), settings);
            gridRight = 8000;
        }
        int gridBottom = 8000;
        // Each small month is 2250 wide, set at one end of the grid's width, in 6100..8000; the
        // grid then stops 100 above them.
        if (settings.printSmallMonths) {
            PrintSmallMonth(main, printer->Canvas(), Rect(gridLeft, 6100, gridLeft + 2250, 8000),
                            settings, 0);
            PrintSmallMonth(main, printer->Canvas(), Rect(gridRight - 2250, 6100, gridRight, 8000),
                            settings, 1);
            gridBottom = 6000;
        }
        PrintMonthGrid(main, printer->Canvas(), Rect(gridLeft, 1700, gridRight, gridBottom),
                       settings, 1);
        // EndDoc sits inside the try, so a failure while ending the document also aborts the job.
        printer->EndDoc();
    } catch (...) {
        // No half-drawn page leaves the printer.
        if (printer->Printing())
            printer->Abort();
        throw;
    }
}

void PrintPageTitle(const PrintSource& main, TCanvas* canvas, TRect box, TPrintSettings settings) {
    const TCanvas::State saved = canvas->Save();
    SetPrintFont(canvas, "Times New Roman", 22, fsBold | fsItalic);
    canvas->Brush.Style = bsClear;
    canvas->Pen.Color = settings.gridColor;
    canvas->Font.Color = settings.primaryMonthColor;
    DrawShadowBox(canvas, box);

    // For the page's title box (top 500, bottom 1500) this gives 1125: 625 units for the first
    // line and 375 for the second.
    const int split = box.Bottom * 75 / 100;
    const PageTitleText title = PageTitleOf(main, settings);
    DrawTextInBox(canvas, Rect(box.Left, box.Top, box.Right, split), 2, 1, title.first);

    canvas->Font.Color = settings.secondaryMonthColor;
    SetPrintFont(canvas, "Arial", 10, 0);
    DrawTextInBox(canvas, Rect(box.Left, split, box.Right, box.Bottom), 2, 1, title.second);
    canvas->Restore(saved);
}

void PrintMonthGrid(const PrintSource& main, TCanvas* canvas, TRect box, TPrintSettings settings,
                    int large) {
    const TCanvas::State saved = canvas->Save();
    canvas->Pen.Color = settings.gridColor;
    // The day-name strip is 7% of the height. For the grid box 3050..8000 by 1700..8000:
    // headerBottom 2141, rowH (8000-2141)/5 = 1171, colW 4950/7 = 707.
    const int headerBottom = box.Top + (box.Bottom - box.Top) * 7 / 100;
    const int colW = (box.Right - box.Left) / kGridColumns;
    const int rowH = (box.Bottom - headerBottom) / kGridRows;

    canvas->SetBrushColor(kHeaderStripColor);
    canvas->MoveTo(box.Left, headerBottom);
    canvas->LineTo(box.Right, headerBottom);
    canvas->FillRect(Rect(box.Left, box.Top, box.Right, headerBottom));

    // With the strip filled, a clear brush keeps the outline and text from painting over it.
    canvas->Brush.Style = bsClear;
    DrawBox(canvas, box);
    for (int i = 1; i < kGridRows; ++i) {
        canvas->MoveTo(box.Left, headerBottom + i * rowH);
        canvas->LineTo(box.Right, headerBottom + i * rowH);
    }
    for (int i = 1; i <= kGridColumns; ++i) {
        canvas->MoveTo(box.Left + i * colW, box.Top);
        canvas->LineTo(box.Left + i * colW, box.Bottom);
    }

    SetPrintFont(canvas, "Arial", large ? 16 : 7, fsBold | fsItalic);
    for (int c = 0; c < kGridColumns; ++c)
        DrawTextInBox(canvas,
                      Rect(box.Left + c * colW, box.Top, box.Left + (c + 1) * colW, headerBottom),
                      2, 1, large ? kLargeDayNames[c] : kSmallDayNames[c]);

    // Not const: in the large grid both dates move on one day per cell, so each cell shows the
    // other calendar's date of its own day.
    PageMonth month = MonthOfPage(main, settings);
    // The small months' grids write no names.
    const DateNames names = large ? PageDateNames(main, settings) : DateNames::English;
    for (int n = 1; n <= month.days; ++n) {
        // Five rows: the days after row 4, column 6 go on in row 0.
        const int cell = (month.firstColumn + n - 1) % kCells;
        const int r = cell / kGridColumns;
        const int c = cell % kGridColumns;
        const TRect dayBox = Rect(box.Left + c * colW, headerBottom + r * rowH,
                                  box.Left + (c + 1) * colW - kDayBoxInset,
                                  headerBottom + (r + 1) * rowH - kDayBoxInset);
        if (large) {
            SetPrintFont(canvas, "Times New Roman", 26, fsBold | fsItalic);
            canvas->Font.Color = settings.primaryDateColor;
            DrawTextInBox(canvas, dayBox, 0, 0, IntToStr(n));
            canvas->Font.Color = settings.secondaryDateColor;
            if (main.gregorianShown) {
                SetPrintFont(canvas, "Arial", 5, fsItalic);
                DrawTextInBox(canvas, dayBox, 1, 2, month.hijri.Format(2));
            } else {
                SetPrintFont(canvas, "Arial", 8, fsItalic);
                DrawTextInBox(canvas, dayBox, 1, 2,
                              FormatDateTime("mmm, d", month.gregorian, names));
            }
            month.gregorian += 1;
            month.hijri.NextDay();
        } else {
            SetPrintFont(canvas, "Times New Roman", 10, fsBold | fsItalic);
            canvas->Font.Color = settings.primaryDateColor;
            DrawTextInBox(canvas, dayBox, 2, 1, IntToStr(n));
        }
    }
    canvas->Restore(saved);
}

void PrintSmallMonth(const PrintSource& main, TCanvas* canvas, TRect box, TPrintSettings settings,
                     int nextMonth) {
    // Only the month differs from the page's settings. On a Gregorian page it becomes the first
    // day of the neighbouring month as a TMisri, from which MonthOfPage finds that Gregorian month
    // again.
    TPrintSettings adjacent = settings;
    AnsiString name;
    if (main.gregorianShown) {
        const TDateTime date = settings.month.ToDateTime();
        int year = 0, month = 0, day = 0;
        DecodeDate(date, year, month, day);
        // No month follows December 9999 in the dates that can be formed.
        if (nextMonth ? year == 9999 && month == 12 : year == 1 && month == 1)
            return;
        const TDateTime d = nextMonth ? NextMonthStart(date) : PrevMonthStart(date);
        adjacent.month = TMisri(d);
        name = FormatDateTime("mmmm", d, PageDateNames(main, settings));
    } else {
        if (nextMonth)
            adjacent.month.IncMonth();
        else
            adjacent.month.DecMonth();
        name = adjacent.month.MonthName();
    }
    // A month before the first Hijri year, or one that runs past the year
    // 9999, is left out: its box stays empty.
    if (adjacent.month.Year() < 1 || !MonthPrintable(main, adjacent))
        return;
    const TCanvas::State saved = canvas->Save();
    // The name takes the top tenth of the box: for 6100..8000 that ends at 6290.
    const int titleBottom = box.Top + (box.Bottom - box.Top) / 10;
    SetPrintFont(canvas, "Arial", 8, fsItalic);
    DrawTextInBox(canvas, Rect(box.Left, box.Top, box.Right, titleBottom), 2, 1, name);
    // With `large` 0 the grid writes only day numbers, in a smaller font, with no other-calendar
    // dates.
    PrintMonthGrid(main, canvas, Rect(box.Left, titleBottom, box.Right, box.Bottom), adjacent, 0);
    canvas->Restore(saved);
}
