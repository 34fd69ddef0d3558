/*
 * Shows a borderless pop-up month grid on one Hijri date and returns the date the user ends on.
 * Execute places the window and sets picked and startDate before the modal loop; FormActivate then
 * redraws the month of picked and gives the grid the keys. The arrow keys and the month buttons
 * change picked and redraw through ShowMonth. A click or Enter on a day closes with mrOk, and
 * Escape restores startDate before the base form handles the key. PickDateBelow runs one Execute
 * through the program's picker or a temporary one.
 */
#include "calendar/widgets/PickDate.h"

#include "ui_PickDate.h"

#include "calendar/widgets/MonthGrid.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/Handlers.h"
#include "resources/Bitmaps.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

// Filled by the start-up form creation; while it is null, PickDateBelow makes its own picker.
TfrmPickDate* frmPickDate = nullptr;

TfrmPickDate::TfrmPickDate(QWidget* owner) : TForm(owner), ui(new Ui::TfrmPickDate) {
    ui->setupUi(this);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    ApplyFormResource(this);
    ui->btnPrevMonth->setIcon(LoadIcon("PREV_MONTH"));
    ui->btnNextMonth->setIcon(LoadIcon("NEXT_MONTH"));

    TStringGrid* grid = ui->grdMain;
    grid->SetColCount(7);
    grid->SetRowCount(7);
    grid->SetDefaultColWidth(16);
    grid->SetDefaultRowHeight(12);
    grid->SetDefaultDrawing(false);
    grid->SetColor(clWhite);
    grid->SetFontColor(clBlack);

    OnEvent(ui->btnPrevMonth, &QToolButton::clicked, this, &TfrmPickDate::btnPrevMonthClick);
    OnEvent(ui->btnNextMonth, &QToolButton::clicked, this, &TfrmPickDate::btnNextMonthClick);
    OnEvent(grid, &TStringGrid::Click, this, &TfrmPickDate::grdMainClick);
    OnEvent(grid, &TStringGrid::DrawCell, this, &TfrmPickDate::grdMainDrawCell);
    OnEvent(grid, &TStringGrid::KeyDown, this, &TfrmPickDate::grdMainKeyDown);
    // picked still holds its default value here; Execute replaces it, and FormActivate shows that
    // month again.
    ShowMonth(picked);
}

TfrmPickDate::~TfrmPickDate() = default;

TMisri TfrmPickDate::Execute(TMisri date, int x, int y) {
    // x is the right edge, so the left edge is x minus the width. The window is then pulled inside
    // the available area of the screen under (x, y), or of the primary screen. For example, with
    // an area 0..1919 wide and a 200-pixel window, a left of -50 becomes 0 and one of 1800 becomes
    // 1720.
    QPoint topLeft(x - width(), y);
    const QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::clamp(topLeft.x(), area.left(), area.right() + 1 - width()));
        topLeft.setY(std::clamp(topLeft.y(), area.top(), area.bottom() + 1 - height()));
    }
    move(topLeft);
    // startDate is kept apart from picked so that Escape can restore it after any amount of
    // navigation.
    picked = date;
    startDate = date;
    ShowModal();
    // However the modal loop ended, picked is returned as it stands.
    return picked;
}

void TfrmPickDate::FormActivate() {
    ShowMonth(picked);
    // The grid takes the keys: a pop-up gives the focus to no control of
    // its own accord.
    ui->grdMain->setFocus(Qt::PopupFocusReason);
}

void TfrmPickDate::ShowMonth(TMisri date) {
    const TMisri first = date.FirstOfMonth();
    FillGrid(first.DayOfWeek(), first.DaysInMonth());
    ui->lblMonth->setText(ToQString(first.MonthName()));
    // The highlighted day is the current cell, which Enter picks.
    SelectMonthGridDay(ui->grdMain, picked.Day());
}

void TfrmPickDate::FillGrid(int firstWeekDay, int daysInMonth) {
    FillMonthGrid(ui->grdMain, firstWeekDay, daysInMonth);
}

void TfrmPickDate::btnPrevMonthClick() {
    // No month before Moharram 1 (nor after Zil-Haj 30000) has a date.
    if (!InMisriRange(picked.PrevMonth()))
        return;
    picked.DecMonth();
    ShowMonth(picked);
}

void TfrmPickDate::btnNextMonthClick() {
    if (!InMisriRange(picked.NextMonth()))
        return;
    picked.IncMonth();
    ShowMonth(picked);
}

void TfrmPickDate::grdMainClick() {
    // MonthGridDay gives 0 for a blank cell, and a click on one leaves the picker open.
    const int day = MonthGridDay(ui->grdMain);
    if (day == 0)
        return;
    picked.SetDate(day, 0, 0);
    SetModalResult(mrOk);
}

void TfrmPickDate::grdMainDrawCell(int ACol, int ARow, TRect Rect, TGridDrawState) {
    DrawMonthGridCell(ui->grdMain, ACol, ARow, Rect, picked.Day());
}

void TfrmPickDate::grdMainKeyDown(int& key) {
    // Enter picks the highlighted day, as a click on it does.
    if (TStringGrid::IsEnterKey(key)) {
        // Zeroing the key keeps the grid from handling it as well.
        key = 0;
        grdMainClick();
        return;
    }
    int days = 0;
    switch (key) {
    case Qt::Key_Left:
        days = -1;
        break;
    case Qt::Key_Right:
        days = 1;
        break;
    case Qt::Key_Up:
        days = -7;
        break;
    case Qt::Key_Down:
        days = 7;
        break;
    default:
        return;
    }
    key = 0;
    // The day stops at either end of the accepted years.
    picked = WithinMisriRange(days > 0 ? picked.AddDays(days) : picked.SubtractDays(-days));
    ShowMonth(picked);
}

void TfrmPickDate::keyPressEvent(QKeyEvent* event) {
    // Escape cancels: the date the picker opened on comes back, wherever
    // the user moved since.
    if (event->key() == Qt::Key_Escape)
        picked = startDate;
    TForm::keyPressEvent(event);
}

TMisri PickDateBelow(const QWidget* button, TMisri date) {
    QPoint at = button->mapToGlobal(QPoint(0, 0));
    // The top sits at the button's bottom edge and x stays at its left edge, which Execute takes
    // as the picker's right edge.
    at.ry() += button->height();
    // A picker made here is destroyed when the call returns, after Execute has handed back its
    // date.
    std::unique_ptr<TfrmPickDate> ownPicker;
    TfrmPickDate* picker = frmPickDate;
    if (!picker) {
        ownPicker = std::make_unique<TfrmPickDate>();
        picker = ownPicker.get();
    }
    return picker->Execute(date, at.x(), at.y());
}
