/*
 * The main alarm window. The constructor builds the grid, the menus, the tray icon and two timers,
 * then runs FormCreate, which loads the settings, the schedule and the place. Recalculate is the
 * central chain: it fetches today's timings, ComputeActualTimes writes each entry's seconds into
 * the grid, the grid is sorted by those seconds, and FindNextEvent picks the next call among
 * yesterday, today and tomorrow, marks its row and announces it in the title and tray tip.
 * prayerTimes, location, daylight, marked, markedDay and nextIsTomorrow are shared with the timer
 * code, and the grid serves as both the display and the working store. Closing runs FormCloseQuery
 * and then FormClose through closeEvent.
 */
#include "vidur/AzanForm.h"

#include "ui_AzanForm.h"

#include "calendar/Misri.h"
#include "calendar/Projglob.h"
#include "calendar/widgets/FormHelpers.h"
#include "platform/core/RecordFile.h"
#include "platform/desktop/SystemTime.h"
#include "platform/desktop/TaskbarEntry.h"
#include "platform/desktop/TrayIcon.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/StringGrid.h"
#include "resources/Bitmaps.h"
#include "vidur/CommandLine.h"
#include "vidur/DayTimes.h"
#include "vidur/PathHelpers.h"
#include "vidur/Schedule.h"
#include "vidur/SoundFile.h"
#include "vidur/WindowMessages.h"

#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <vector>

// The destructor clears this global, but only while it still points at that window.
TfrmMain* frmMain = nullptr;

namespace {

constexpr int kClientWidth = 496;
constexpr int kClientHeight = 292;
// The main tick, in milliseconds: 45 seconds.
constexpr int kTimerInterval = 45000;
// The tray tip until FindNextEvent replaces it with the announcement text.
constexpr const char* kFirstTip = "Miravel 4.0";
// Time for the desktop to draw the new icon or window before the start
// sound holds the program until it ends.
constexpr int kStartSoundDelay = 1000;

}  // namespace

TfrmMain::TfrmMain(QWidget* owner) : TMainForm(owner), ui(new Ui::TfrmMain) {
    ui->setupUi(this);
    ApplyFormResource(this);
    setWindowIcon(LoadIcon("VIDUR_ICON"));
    resize(kClientWidth, kClientHeight);
    CentreOnScreen(this);
    BuildMenus();

    TStringGrid* grid = ui->grdMain;
    grid->SetFixedRows(1);
    grid->SetDefaultRowHeight(20);
    grid->SetRowSelect(true);
    grid->SetGridLines(true);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuAction->popup(ui->grdMain->mapToGlobal(at)); });

    // The tray callbacks run under RunGuarded. Mouse messages are passed on with the current
    // trayMessage, so they match the check in WndProc.
    trayIcon = new TTrayIcon(
        this, [this](int mouseMessage) { RunGuarded([&] { WndProc(trayMessage, mouseMessage); }); },
        [this] { RunGuarded([this] { NotificationAreaAppeared(); }); });

    OnEvent(ui->btnClose, &QPushButton::clicked, this, &TfrmMain::btnCloseClick);
    OnEvent(ui->btnAction, &QPushButton::clicked, this, &TfrmMain::btnActionClick);
    OnEvent(ui->btnConfig, &QPushButton::clicked, this, &TfrmMain::btnConfigClick);
    OnEvent(ui->btnDebug, &QToolButton::clicked, this, &TfrmMain::btnDebugClick);
    OnEvent(Configure1, &QAction::triggered, this, &TfrmMain::Configure1Click);
    OnEvent(TerminateVidur1, &QAction::triggered, this, &TfrmMain::TerminateVidur1Click);
    OnEvent(EditRecord1, &QAction::triggered, this, &TfrmMain::EditRecord1Click);
    OnEvent(AddNewRecord1, &QAction::triggered, this, &TfrmMain::AddNewRecord1Click);
    OnEvent(grid, &TStringGrid::DblClick, this, &TfrmMain::grdMainDblClick);
    OnEvent(grid, &TStringGrid::KeyDown, this, &TfrmMain::grdMainKeyDown);

    tmrMain = new QTimer(this);
    tmrMain->setObjectName("tmrMain");
    tmrMain->setInterval(kTimerInterval);
    OnEvent(tmrMain, &QTimer::timeout, this, &TfrmMain::tmrMainTimer);
    // The main timer starts before FormCreate runs; tmrStartSound is only started at the end of
    // FormCreate.
    tmrMain->start();

    tmrStartSound = new QTimer(this);
    tmrStartSound->setObjectName("tmrStartSound");
    tmrStartSound->setSingleShot(true);
    tmrStartSound->setInterval(kStartSoundDelay);
    OnEvent(tmrStartSound, &QTimer::timeout, this, &TfrmMain::tmrStartSoundTimer);

    // FormCreate comes last because it starts tmrStartSound and may reach Recalculate, which needs
    // the grid, the handlers and the timers in place.
    RunGuarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() {
    // Removes the tray icon and frees the settings registry.
    FormDestroy();
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::BuildMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Configure1 = PopupMenu1->addAction("Configure...");
    Configure1->setObjectName("Configure1");
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName("N1");
    TerminateVidur1 = PopupMenu1->addAction("Terminate Vidur");
    TerminateVidur1->setObjectName("TerminateVidur1");

    mnuAction = new QMenu(this);
    mnuAction->setObjectName("mnuAction");
    EditRecord1 = mnuAction->addAction("Edit Record");
    EditRecord1->setObjectName("EditRecord1");
    AddNewRecord1 = mnuAction->addAction("Add New Record");
    AddNewRecord1->setObjectName("AddNewRecord1");
}

void TfrmMain::FormCreate() {
    generalMode = 1;
    // debugMode must be settled before SetupGrid, which shows or hides the working columns
    // according to it.
    debugMode = false;
    ReadCommandLineSwitches(CommandLineParameters());
    ListItemPadding = AnsiString(ListItemPaddingLength, ' ');
    // Any earlier registry is deleted before a new one is opened at SettingsKey.
    delete SettingsRegistry;
    SettingsRegistry = new TRegistry;
    SettingsRegistry->OpenKey(SettingsKey, true);
    trayMessage = RegisterWindowMessageA("IconNotify");
    AddTrayIcon(kFirstTip);
    // The task bar entry is shown only when no tray icon is visible, so the window always stays
    // reachable one way or the other.
    SetTaskbarEntry(this, !trayIcon->Visible());
    hide();
    if (!FileExists(ScheduleFileName))
        CreateDefaultSchedule();
    // SetupGrid runs before LoadSchedule and may size the grid for an absent list; FillGrid then
    // grows it to fit all the entries.
    SetupGrid();
    LoadSchedule();
    FillGrid();
    // Without a stored place no timings are computed and nothing is marked, so nothing sounds.
    if (ShowLocation()) {
        ReadLocation();
        Recalculate();
    }
    tmrStartSound->start();
}

void TfrmMain::tmrStartSoundTimer() {
    if (IsFile("start.wav"))
        PlaySoundFile(this, "start.wav");
}

void TfrmMain::AddTrayIcon(const char* tip) {
    trayIcon->Add(tip ? tip : "", windowIcon());
}

void TfrmMain::RemoveTrayIcon() {
    trayIcon->Remove();
}

// Only messages tagged with trayMessage are handled: a double click brings the window forward, and
// the right button opens PopupMenu1 at the cursor.
void TfrmMain::WndProc(int message, int mouseMessage) {
    if (message != trayMessage)
        return;
    if (mouseMessage == TTrayIcon::WM_LBUTTONDBLCLK) {
        BringToFront();
    } else if (mouseMessage == TTrayIcon::WM_RBUTTONDOWN) {
        // The menu needs the program in the foreground to close again when
        // the user clicks elsewhere.
        activateWindow();
        PopupMenu1->popup(QCursor::pos());
    }
}

void TfrmMain::btnCloseClick() {
    // Hidden, the window comes back through the icon; without one it stays
    // in the task bar.
    if (trayIcon->Visible())
        hide();
    else
        showMinimized();
}

void TfrmMain::Configure1Click() {
    BringToFront();
}

void TfrmMain::ShowIfNoIcon() {
    if (trayIcon->Visible())
        return;
    SetTaskbarEntry(this, true);
    BringToFront();
}

void TfrmMain::NotificationAreaAppeared() {
    SetTaskbarEntry(this, false);
    // Closed to the task bar for want of an icon: now closed to the icon.
    if (isMinimized())
        hide();
}

void TfrmMain::TerminateVidur1Click() {
    close();
}

void TfrmMain::FormCloseQuery(bool& CanClose) {
    if (IsFile("end.wav"))
        PlaySoundFile(this, "end.wav");
    CanClose = true;
}

// A reply of 0 cancels the close. end.wav has already played in FormCloseQuery by then.
void TfrmMain::FormClose(TCloseAction& Action) {
    if (AskYesNo("This will close the vidur program. Are you sure?") == 0)
        Action = caNone;
}

void TfrmMain::FormDestroy() {
    RemoveTrayIcon();
    delete SettingsRegistry;
    SettingsRegistry = nullptr;
}

void TfrmMain::FormResize() {
    SetupGrid();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // FormClose runs only if the query allowed the close; either a refusal or caNone leaves the
    // event ignored and the window open.
    bool canClose = true;
    TCloseAction action = caFree;
    RunGuarded([&] { FormCloseQuery(canClose); });
    if (canClose)
        RunGuarded([&] { FormClose(action); });
    if (!canClose || action == caNone) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the program.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    TMainForm::resizeEvent(event);
    RunGuarded([this] { FormResize(); });
}

// Returns false and blanks the labels when no place is stored. Otherwise it shows the place and
// the daylight state and sets daylight, which ReadLocation and DaylightStateChanged rely on.
bool TfrmMain::ShowLocation() {
    UpdateDaylightFromSystem();
    // One reading: the name, its daylight choice and the switch as stored
    // together, also while the other program stores another place.
    const std::vector<AnsiString> stored =
        ReadSettingStrings({{"Location", ""}, {"DayLightSavings", "0"}, {"AutoUpdate", "1"}});
    const AnsiString& place = stored[0];
    const AnsiString& saving = stored[1];
    if (place.empty()) {
        ui->lblLocation->setText("Click the configure button to setup location");
        ui->lblDaylight->setText("Not available");
        ui->lblSunrise->setText("");
        ui->lblSunset->setText("");
        return false;
    }
    ui->lblLocation->setText(ToQString(place));
    // Any stored value other than "0" counts as daylight saving on.
    daylight = saving != "0";
    const AnsiString state = daylight ? "ON" : "OFF";
    if (stored[2] == "1")
        ui->lblDaylight->setText(ToQString(state + ". (AutoUpdate is enabled.)"));
    else
        ui->lblDaylight->setText(ToQString(state + ". (AutoUpdate is NOT enabled.)"));
    return true;
}

void TfrmMain::ReadLocation() {
    // The place and its daylight choice from one reading of the settings:
    // Set As Default stores them in one change, and values read one at a
    // time could hold parts of two places when the other program stores one
    // in between.
    const std::vector<AnsiString> place = ReadSettingStrings({{"Location", "Not set yet"},
                                                              {"Longitude", "0"},
                                                              {"Latitude", "0"},
                                                              {"TimeZone", "0"},
                                                              {"DayLightSavings", "0"}});
    // When the keys are missing, the fallbacks "Not set yet" and zero coordinates are used.
    SetLocationName(location, place[0]);
    // Each value is stored as soon as it converts: a bad one leaves the rest.
    location.longitude = static_cast<float>(StrToFloat(place[1]));
    location.latitude = static_cast<float>(StrToFloat(place[2]));
    location.timeZone = static_cast<float>(StrToFloat(place[3]));
    daylight = place[4] != "0";
}

void TfrmMain::SetupGrid() {
    SetupAlarmGrid(ui->grdMain, frameGeometry().width(), debugMode);
}

void TfrmMain::FillGrid() {
    FillAlarmGrid(ui->grdMain);
    // Every mark is cleared: nothing sounds before the next search.
    marked.reset();
}

int32_t TfrmMain::ActualSeconds(char timeCode, int32_t deltaMinutes,
                                const TPrayerTimes times) const {
    return EventSeconds(timeCode, deltaMinutes, times);
}

int TfrmMain::FindRowByKey(int32_t key) {
    return AlarmGridRowOfKey(ui->grdMain, key);
}

// Each entry that has a grid row gets its event time in seconds, computed from the current
// prayerTimes, written into colSeconds; entries without a row are skipped.
void TfrmMain::ComputeActualTimes() {
    if (schedList)
        for (const auto& entry : *schedList) {
            const int row = FindRowByKey(entry->key);
            if (row >= 0)
                ui->grdMain->SetCell(
                    colSeconds, row,
                    IntToStr(ActualSeconds(entry->timeCode, entry->deltaMinutes, prayerTimes)));
        }
    // Indexes 1 and 4 of the timings fill the sunrise and sunset labels.
    ui->lblSunrise->setText(ToQString(TimeToStr(prayerTimes[1])));
    ui->lblSunset->setText(ToQString(TimeToStr(prayerTimes[4])));
}

void TfrmMain::FindNextEvent() {
    TStringGrid* grid = ui->grdMain;
    const int64_t now = NowInstant();
    const TDateTime today = Date();

    // Rows are reset to "0" down to the first empty seconds cell; rows below that keep the "-1"
    // set by FillAlarmGrid.
    for (int row = 1; row < grid->RowCount() && !CellEmpty(grid, colSeconds, row); ++row)
        grid->SetCell(colNext, row, "0");

    // A call of yesterday may come after midnight, one of tomorrow before it.
    const TDateTime firstDay = today - 1;
    // Index 0 is yesterday, 1 is today and 2 is tomorrow.
    TPrayerTimes times[3];
    std::vector<Occurrence> occurrences;
    for (int k = 0; k < 3; ++k) {
        GetTimingsFor(location, &times[k], daylight, firstDay + k);
        if (schedList) {
            const std::vector<Occurrence> day = OccurrencesOn(*schedList, firstDay + k, times[k]);
            occurrences.insert(occurrences.end(), day.begin(), day.end());
        }
    }
    // heard is settled against now and yesterday before the next occurrence is picked from the
    // three days gathered.
    heard.Settle(now, firstDay);
    marked = heard.Next(occurrences, now);
    if (!marked)
        return;

    // The grid holds today's times; another day's call is shown with its own.
    if (marked->day != today) {
        // marked->day - firstDay gives 0, 1 or 2; a call tomorrow has day today+1, so it gives 2.
        // The grid is then recomputed and re-sorted with that day's times.
        const TPrayerTimes& shown = times[static_cast<std::size_t>(marked->day - firstDay)];
        std::copy(std::begin(shown), std::end(shown), prayerTimes);
        ComputeActualTimes();
        SortGridByColumn(grid, colSeconds);
    }
    markedDay = marked->day;
    // The timer recalculates once the marked day arrives, so a call announced for tomorrow becomes
    // today's.
    nextIsTomorrow = marked->day > today;
    const int row = FindRowByKey(marked->key);
    // When the marked entry has no row, the title and the tray tip are left unchanged.
    if (row < 0)
        return;
    grid->SetCell(colNext, row, "1");
    const AnsiString text = Announcement(grid, row, WallTimeOf(*marked), TMisri(marked->day));
    setWindowTitle(ToQString(text));
    // The tip is changed by removing the icon and adding it again under a newly registered
    // message.
    RemoveTrayIcon();
    trayMessage = RegisterWindowMessageA("IconNotify");
    AddTrayIcon(text.c_str());
}

// The order matters: the timings feed the seconds, the sort follows the seconds, and the search
// reads the sorted grid.
void TfrmMain::Recalculate() {
    GetTodayTimings(location, &prayerTimes, daylight);
    ComputeActualTimes();
    SortGridByColumn(ui->grdMain, colSeconds);
    FindNextEvent();
}
