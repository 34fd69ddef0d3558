/*
 * Builds the diary's main window and routes its menu items, tool buttons and side pictures to one
 * of the panes or to the program's dialogs. The constructor loads the pictures, fixes the size,
 * connects every handler and starts the splash timer. It then runs FormCreate, which opens the
 * settings registry and sets up the calendar and to-do grids; FormDestroy deletes that registry.
 * ShowPane switches the visible pane, its menu checks and the keyboard focus, and both calendar
 * choices share one calendar pane. The splash timer later hides the splash and opens the start-up
 * message and the due-task list once no other box is open.
 */
#include "diary/MainForm.h"

#include "ui_MainForm.h"

#include "calendar/Projglob.h"
#include "diary/About.h"
#include "diary/DISPMSG.h"
#include "diary/Splash.h"
#include "diary/calendar/CalendarPane.h"
#include "diary/calendar/calEvent.h"
#include "diary/contacts/ContactsPane.h"
#include "diary/print/PrintCommand.h"
#include "diary/print/PrintPage.h"
#include "diary/todo/Tasks.h"
#include "diary/todo/ToDoPane.h"
#include "locations/Location.h"
#include "locations/Qibla.h"
#include "locations/Salaat.h"
#include "platform/desktop/Shell.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Printer.h"
#include "resources/Bitmaps.h"

#include <QCloseEvent>
#include <QTimer>

#include <iterator>
#include <memory>

TfrmMain* frmMain = nullptr;

namespace {

constexpr int kClientWidth = 632;
constexpr int kClientHeight = 434;
constexpr int kSplashInterval = 3000;

}  // namespace

// Joins the lines with newlines, putting none after the last. Mode 1 picks the first address and
// any other value picks the second.
AnsiString HelpText(int mode) {
    const AnsiString address =
        mode == 1 ? "https://miravel.example.org/" : "https://miravel.example.org/community/";
    const AnsiString lines[] = {
        "Help for Miravel 3.0 is available on the World Wide Web.",
        "\t" + address + ".",
        "",
        "This way you will always get the updated help file for Miravel",
        "",
        "Thank you,",
        "The Miravel team.",
    };
    AnsiString text = lines[0];
    for (std::size_t i = 1; i < std::size(lines); ++i)
        text += "\n" + lines[i];
    return text;
}

TfrmMain::TfrmMain(QWidget* owner) : TMainForm(owner), ui(new Ui::TfrmMain) {
    ui->setupUi(this);
    ApplyFormResource(this);

    ui->btnExit->setIcon(LoadIcon("EXIT"));
    ui->btnPrint->setIcon(LoadIcon("PRINT"));
    ui->btnSalaatTimings->setIcon(LoadIcon("SALAAT"));
    ui->btnQiblaDirection->setIcon(LoadIcon("QIBLA"));
    ui->btnLocationEditor->setIcon(LoadIcon("LOCATION"));
    ui->btnWallPaper->setIcon(LoadIcon("WALLPAPER"));
    // Image1 is the left bar's background picture; eventFilter keeps it sized to the bar.
    ui->Image1->setPixmap(LoadBitmap("SIDEBAR"));
    ui->imgHijri->setPixmap(LoadBitmap("HIJRICAL"));
    ui->imgEnglish->setPixmap(LoadBitmap("ENGLISHCAL"));
    ui->imgToDoList->setPixmap(LoadBitmap("TODOLIST"));
    ui->imgContacts->setPixmap(LoadBitmap("CONTACTS"));
    // The background picture follows the bar's height.
    ui->pnlLeft->installEventFilter(this);

    // The client area (below the menu bar) is 632 x 434, and stays so: the
    // panes are laid out at that size and would only gain an empty margin.
    setFixedSize(kClientWidth, ui->MainMenu1->sizeHint().height() + kClientHeight);
    CentreOnScreen(this);

    OnEvent(ui->HijriCalendar1, &QAction::triggered, this, &TfrmMain::HijriCalendar1Click);
    OnEvent(ui->GregorianCalendar1, &QAction::triggered, this, &TfrmMain::GregorianCalendar1Click);
    OnEvent(ui->ToDoList1, &QAction::triggered, this, &TfrmMain::ToDoList1Click);
    OnEvent(ui->Contacts1, &QAction::triggered, this, &TfrmMain::Contacts1Click);
    OnEvent(ui->imgHijri, &TClickableImage::Click, this, &TfrmMain::imgHijriClick);
    OnEvent(ui->imgEnglish, &TClickableImage::Click, this, &TfrmMain::imgEnglishClick);
    OnEvent(ui->imgToDoList, &TClickableImage::Click, this, &TfrmMain::imgToDoListClick);
    OnEvent(ui->imgContacts, &TClickableImage::Click, this, &TfrmMain::imgContactsClick);
    OnEvent(ui->imgHijri, &TClickableImage::MouseMove, this, &TfrmMain::imgHijriMouseMove);
    OnEvent(ui->imgEnglish, &TClickableImage::MouseMove, this, &TfrmMain::imgEnglishMouseMove);
    OnEvent(ui->imgToDoList, &TClickableImage::MouseMove, this, &TfrmMain::imgToDoListMouseMove);
    OnEvent(ui->imgContacts, &TClickableImage::MouseMove, this, &TfrmMain::imgContactsMouseMove);
    OnEvent(ui->Image1, &TClickableImage::MouseMove, this, &TfrmMain::Image1MouseMove);

    OnEvent(ui->Print1, &QAction::triggered, this, &TfrmMain::Print1Click);
    OnEvent(ui->PrintSetup1, &QAction::triggered, this, &TfrmMain::PrintSetup1Click);
    OnEvent(ui->Exit1, &QAction::triggered, this, &TfrmMain::Exit1Click);
    OnEvent(ui->GotoYear1, &QAction::triggered, this, &TfrmMain::GotoYear1Click);
    OnEvent(ui->AddHijriEvents1, &QAction::triggered, this, &TfrmMain::AddHijriEvents1Click);
    OnEvent(ui->AddEnglishEvents1, &QAction::triggered, this, &TfrmMain::AddEnglishEvents1Click);
    OnEvent(ui->SalaatTimings1, &QAction::triggered, this, &TfrmMain::SalaatTimings1Click);
    OnEvent(ui->LocationE1, &QAction::triggered, this, &TfrmMain::LocationE1Click);
    OnEvent(ui->LocationEditor1, &QAction::triggered, this, &TfrmMain::LocationEditor1Click);
    OnEvent(ui->WallPaper, &QAction::triggered, this, &TfrmMain::WallPaperClick);
    OnEvent(ui->Contents1, &QAction::triggered, this, &TfrmMain::Contents1Click);
    OnEvent(ui->About1, &QAction::triggered, this, &TfrmMain::About1Click);

    OnEvent(ui->btnExit, &QToolButton::clicked, this, &TfrmMain::btnExitClick);
    OnEvent(ui->btnPrint, &QToolButton::clicked, this, &TfrmMain::btnPrintClick);
    OnEvent(ui->btnSalaatTimings, &QToolButton::clicked, this, &TfrmMain::btnSalaatTimingsClick);
    OnEvent(ui->btnQiblaDirection, &QToolButton::clicked, this, &TfrmMain::btnQiblaDirectionClick);
    OnEvent(ui->btnLocationEditor, &QToolButton::clicked, this, &TfrmMain::btnLocationEditorClick);
    OnEvent(ui->btnWallPaper, &QToolButton::clicked, this, &TfrmMain::btnWallPaperClick);

    // The contacts pane's editor may change the birthdays the calendar pane lists.
    OnEvent(ui->pnlContact, &TContactsPane::ContactsEdited, this, &TfrmMain::ListBirthdaysAgain);

    // Fires every 3000 ms until its own handler switches it off.
    tmrSplash = new QTimer(this);
    tmrSplash->setObjectName("tmrSplash");
    tmrSplash->setInterval(kSplashInterval);
    OnEvent(tmrSplash, &QTimer::timeout, this, &TfrmMain::tmrSplashTimer);
    // The first tick comes 3000 ms after construction; tmrSplashTimer decides on each tick whether
    // anything is left to do.
    tmrSplash->start();

    // FormCreate runs last, once setupUi has made the panes whose grids it sets up.
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}

// On each resize of the left bar, the picture is stretched over the bar's whole content area.
// Every event, resize or not, still goes on to the base filter.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->pnlLeft && event->type() == QEvent::Resize)
        ui->Image1->setGeometry(ui->pnlLeft->contentsRect());
    return TMainForm::eventFilter(watched, event);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // The base handler runs first, so a close that it refuses does not end the program.
    TMainForm::closeEvent(event);
    // Closing the main window ends the program, whatever else is on screen.
    if (event->isAccepted() && Application && Application->MainForm() == this)
        Application->Terminate();
}

void TfrmMain::FormCreate() {
    // The padding is a run of ListItemPaddingLength blanks.
    ListItemPadding = AnsiString(ListItemPaddingLength, ' ');
    SettingsRegistry = new TRegistry;
    // The registry is asked to create the settings key if it is not there yet.
    SettingsRegistry->OpenKey(SettingsKey, true);
    SetupCalendarGrids();
    SetupToDoGrid();
}

void TfrmMain::FormDestroy() {
    delete SettingsRegistry;
    // Nulled so that the pointer never refers to the deleted registry.
    SettingsRegistry = nullptr;
}

void TfrmMain::FormActivate() {
    ShowPane(0);
}

void TfrmMain::ShowPane(int pane) {
    // Any number outside 0..3 leaves the window unchanged, and this check also keeps the array
    // indexing below in range.
    if (pane < 0 || pane > 3)
        return;
    QAction* const items[4] = {ui->HijriCalendar1, ui->GregorianCalendar1, ui->ToDoList1,
                               ui->Contacts1};
    // The contact list is refreshed before its pane becomes visible.
    if (pane == 3)
        ui->pnlContact->ShowContactList();
    ui->pnlToDo->setVisible(pane == 2);
    ui->pnlContact->setVisible(pane == 3);
    // Panes 0 and 1 are the same calendar pane; the switch below picks which calendar it shows.
    ui->pnlHijri->setVisible(pane <= 1);
    if (pane != 1)
        ui->GotoYear1->setEnabled(pane == 0);
    // Only the chosen pane's menu item stays checked.
    for (int i = 0; i < 4; ++i)
        items[i]->setChecked(i == pane);
    switch (pane) {
    case 0:
        ShowCurrentHijriMonth();
        break;
    case 1:
        ShowCurrentGregorianMonth();
        break;
    case 2:
        ShowToDoToday();
        break;
    default:
        break;
    }
    // The keys go to the pane's first input. Left alone, the focus would
    // pass from the hidden pane to the next control of the Tab order: on
    // the to-do pane a month step, which the first blank typed presses.
    QWidget* const firstInputs[4] = {ui->pnlHijri->FirstInput(), ui->pnlHijri->FirstInput(),
                                     ui->pnlToDo->FirstInput(), ui->pnlContact->FirstInput()};
    firstInputs[pane]->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::HighlightSideCaption(int n) {
    QLabel* const captions[4] = {ui->lblHijriCal, ui->lblEnglishCal, ui->lblToDoList,
                                 ui->lblContact};
    // n is not limited to 0..3. Image1MouseMove passes 4, which matches no caption, so all four
    // turn grey.
    for (int i = 0; i < 4; ++i)
        SetFontColor(captions[i], i == n ? clWhite : clGray);
}

void TfrmMain::HijriCalendar1Click() {
    ShowPane(0);
}
void TfrmMain::GregorianCalendar1Click() {
    ShowPane(1);
}
void TfrmMain::ToDoList1Click() {
    ShowPane(2);
}
void TfrmMain::Contacts1Click() {
    ShowPane(3);
}
void TfrmMain::imgHijriClick() {
    ShowPane(0);
}
void TfrmMain::imgEnglishClick() {
    ShowPane(1);
}
void TfrmMain::imgToDoListClick() {
    ShowPane(2);
}
void TfrmMain::imgContactsClick() {
    ShowPane(3);
}

void TfrmMain::imgHijriMouseMove() {
    HighlightSideCaption(0);
}
void TfrmMain::imgEnglishMouseMove() {
    HighlightSideCaption(1);
}
void TfrmMain::imgToDoListMouseMove() {
    HighlightSideCaption(2);
}
void TfrmMain::imgContactsMouseMove() {
    HighlightSideCaption(3);
}
void TfrmMain::Image1MouseMove() {
    // Moving over the bar's background, off every picture, greys all the captions.
    HighlightSideCaption(4);
}

void TfrmMain::About1Click() {
    AboutBox->ShowModal();
}

void TfrmMain::SalaatTimings1Click() {
    frmSalaat->ShowModal();
}
void TfrmMain::btnSalaatTimingsClick() {
    SalaatTimings1Click();
}
void TfrmMain::LocationE1Click() {
    frmQibla->ShowModal();
}
void TfrmMain::btnQiblaDirectionClick() {
    LocationE1Click();
}
void TfrmMain::LocationEditor1Click() {
    // The location editor is made fresh for each use and destroyed once its modal loop returns,
    // while the other dialogs here are the long-lived start-up forms.
    const std::unique_ptr<TfrmLocation> editor(new TfrmLocation(this));
    editor->ShowModal();
}
void TfrmMain::btnLocationEditorClick() {
    LocationEditor1Click();
}

void TfrmMain::WallPaperClick() {
    // An outside program; whether it starts is not our concern.
    Shell::WinExec("images.exe");
}
void TfrmMain::btnWallPaperClick() {
    WallPaperClick();
}

void TfrmMain::Exit1Click() {
    close();
}
void TfrmMain::btnExitClick() {
    Exit1Click();
}

void TfrmMain::Contents1Click() {
    // generalMode picks the address that the help text shows.
    Dialogs::MessageBox(HelpText(generalMode), "Message", BoxButtons::Ok, BoxIcon::None, false);
}

void TfrmMain::tmrSplashTimer() {
    // Only a tick that finds the splash still visible hides it and marks the start-up dialogs as
    // due.
    if (frmSplash && frmSplash->isVisible()) {
        frmSplash->hide();
        startupDialogsDue = true;
    }
    // Ticks that arrive after the splash is gone, or while the start-up
    // dialogs below are open, change nothing. A box open at the first tick
    // (the window's first activation may have opened one) is answered
    // first: the dialogs would open under it, inside its modal loop, and a
    // later tick brings them.
    if (!startupDialogsDue || Dialogs::AnyOpen())
        return;
    // The flag is cleared before any dialog opens, so a tick arriving inside the message's modal
    // loop returns above.
    startupDialogsDue = false;
    // The message appears only in generalMode 0, and only when the stored ShowMessage setting,
    // which defaults to "1", asks for it.
    if (generalMode == 0 && StartupMessageWanted(ReadSettingString("ShowMessage", "1"))) {
        std::unique_ptr<TfrmMessage> message(new TfrmMessage(nullptr));
        // frmMessage points at the box only while it is open; the unique_ptr destroys the box when
        // this block ends.
        frmMessage = message.get();
        message->ShowModal();
        frmMessage = nullptr;
    }
    if (frmTasks)
        frmTasks->Execute();  // shows its list only when a task is due
    // The timer stops and the splash form is deleted only after both start-up dialogs have been
    // handled.
    tmrSplash->stop();
    delete frmSplash;
    frmSplash = nullptr;
}

void TfrmMain::AddHijriEvents1Click() {
    frmEvents->Execute(false);
}
void TfrmMain::AddEnglishEvents1Click() {
    frmEvents->Execute(true);
}
void TfrmMain::GotoYear1Click() {
    // isVisibleTo(this) tests the pane's own visibility within the main window, so it holds
    // whenever the calendar pane is the chosen one.
    if (ui->pnlHijri->isVisibleTo(this))
        ui->pnlHijri->GotoYear();
}

void TfrmMain::Print1Click() {
    const TCalendarPane& calendar = *ui->pnlHijri;
    // The print command gets the calendar pane's visibility, its shown month, and a print source
    // built from its Gregorian flag and both of its lists.
    RunPrintCommand(
        calendar.isVisibleTo(this), calendar.shownMonth,
        PrintSourceOf(calendar.gregorianShown, calendar.EventList(), calendar.BirthdayList()));
}
void TfrmMain::btnPrintClick() {
    Print1Click();
}
void TfrmMain::PrintSetup1Click() {
    PrinterSetupDialog(this);
}

void TfrmMain::ListBirthdaysAgain() {
    // The editor writes after its window has closed, when the calendar pane
    // that the closing brought back has listed its month already.
    if (ui->pnlHijri->isVisibleTo(this))
        ui->pnlHijri->LoadShownMonthBirthdays();
}

TCalendarPane* TfrmMain::CalendarPane() const {
    return ui->pnlHijri;
}
TToDoPane* TfrmMain::ToDoPane() const {
    return ui->pnlToDo;
}
TContactsPane* TfrmMain::ContactsPane() const {
    return ui->pnlContact;
}

// ---- The pane steps of start-up and pane switching

void TfrmMain::SetupCalendarGrids() {
    // These steps only forward to the pane that owns the grids.
    ui->pnlHijri->SetupCalendarGrids();
}
void TfrmMain::ShowCurrentHijriMonth() {
    ui->pnlHijri->ShowCurrentHijriMonth();
}
void TfrmMain::ShowCurrentGregorianMonth() {
    ui->pnlHijri->ShowCurrentGregorianMonth();
}
void TfrmMain::SetupToDoGrid() {
    ui->pnlToDo->SetupToDoGrid();
}
void TfrmMain::ShowToDoToday() {
    ui->pnlToDo->ShowToDoToday();
}
