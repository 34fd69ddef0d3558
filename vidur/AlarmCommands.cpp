// The 45-second timer that sounds the marked event, and the window's
// commands: the location dialog, the action menu, editing and adding
// schedule entries.
#include "vidur/AzanForm.h"

#include "ui_AzanForm.h"

#include "calendar/Projglob.h"
#include "locations/Location.h"
#include "platform/core/RecordFile.h"
#include "platform/desktop/SystemTime.h"
#include "platform/widgets/StringGrid.h"
#include "vidur/PathHelpers.h"
#include "vidur/Schedule.h"
#include "vidur/SetWaqt.h"
#include "vidur/SoundFile.h"

#include <QCursor>
#include <QMenu>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace {

// Past midnight the announced event of tomorrow has become today's.
constexpr int kAfterMidnight = 120;
// The nightly window in which the place and the daylight state are read again.
constexpr int kNightlyFrom = 7200;
constexpr int kNightlyTo = 7320;

}  // namespace

void TfrmMain::RefreshFromLocation() {
    if (ShowLocation()) {
        ReadLocation();
        Recalculate();
    }
}

void TfrmMain::tmrMainTimer() {
    tmrMain->stop();
    // The timer comes back on whatever the sounding did.
    struct Restart {
        QTimer* timer;
        ~Restart() { timer->start(); }
    } restart{tmrMain};
    FireDueEvent();
    // The announced day has come: just after midnight, or at the first tick
    // after a sleep over midnight.
    if (nextIsTomorrow && (Date() >= markedDay || SecondsOfDay(Time()) < kAfterMidnight))
        Recalculate();
    // The nightly reading, a daylight change at whatever hour the clocks
    // jump, and a clock set back: calls it had passed may come again.
    if ((SecondsOfDay(Time()) > kNightlyFrom && SecondsOfDay(Time()) < kNightlyTo) ||
        DaylightStateChanged() || ClockWentBack())
        RefreshFromLocation();
    lastTick = NowInstant();
}

bool TfrmMain::DaylightStateChanged() const {
    return ReadSettingString("AutoUpdate", "1") != "0" &&
           !ReadSettingString("Location", "").empty() && DaylightSavingInEffect() != daylight;
}

bool TfrmMain::ClockWentBack() const {
    return NowInstant() < lastTick;
}

void TfrmMain::FireDueEvent() {
    // A call too late is passed over; the one announced then is in time or
    // ahead, so the second round sounds it or leaves it.
    for (int round = 0; round < 2; ++round) {
        const int64_t now = NowInstant();
        if (!marked || marked->instant >= now)
            return;
        const Occurrence due = *marked;
        // Heard before it plays: a sound that fails counts as sounded.
        heard.Add(due, now);
        if (now - due.instant <= LatestCall) {
            const int32_t index = FindScheduleIndex(due.key);
            if (index >= 0) {
                const ScheduleEntry& entry = *(*schedList)[static_cast<std::size_t>(index)];
                PlaySoundFile(this, RecordBytes::FieldText(entry.filePath).c_str());
            }
            Recalculate();
            return;
        }
        Recalculate();
    }
}

void TfrmMain::btnConfigClick() {
    {
        const std::unique_ptr<TfrmLocation> dialog(new TfrmLocation(this));
        dialog->ShowModal();
    }
    RefreshFromLocation();
}

void TfrmMain::btnActionClick() {
    mnuAction->popup(QCursor::pos());
}

void TfrmMain::EditRecord1Click() {
    EditCurrentRecord();
}

void TfrmMain::grdMainDblClick() {
    EditCurrentRecord();
}

void TfrmMain::grdMainKeyDown(int& key) {
    if (!TStringGrid::IsEnterKey(key))
        return;
    key = 0;
    grdMainDblClick();
}

void TfrmMain::EditCurrentRecord() {
    const TStringGrid* grid = ui->grdMain;
    const int32_t key = CellInt(grid, colKey, grid->Row(), -1);
    if (key == -1) {
        ShowErrorBox("Please select a row to edit.");
        return;
    }
    const std::unique_ptr<TfrmSchedule> dialog(new TfrmSchedule(this));
    const int32_t index = FindScheduleIndex(key);
    if (index < 0 || !schedList || static_cast<std::size_t>(index) >= schedList->size())
        return;
    if (dialog->EditEntry((*schedList)[static_cast<std::size_t>(index)].get(), false)) {
        SaveSchedule();
        FillGrid();
        RefreshFromLocation();
    }
}

void TfrmMain::AddNewRecord1Click() {
    auto entry = std::make_unique<ScheduleEntry>();
    const std::unique_ptr<TfrmSchedule> dialog(new TfrmSchedule(this));
    if (!dialog->EditEntry(entry.get(), true))
        return;
    if (!schedList)
        schedList = std::make_unique<ScheduleList>();
    schedList->push_back(std::move(entry));
    SaveSchedule();
    FillGrid();
    RefreshFromLocation();
}

void TfrmMain::btnDebugClick() {
    ShowMessageBox(DirectoryOf("c:\\WinNT\\System32\\notepad.exe"));
}
