// The alarm's one main window. It stays hidden behind its notification-area
// icon; it holds the day's schedule grid, which is also the working store of
// the timer, and a header with the configured place, the daylight-saving
// state and the day's sunrise and sunset.
#pragma once

#include "kestrun/kestrun32.h"
#include "locations/records/LocationFile.h"
#include "platform/core/AnsiString.h"
#include "platform/core/DateTime.h"
#include "platform/widgets/Forms.h"
#include "vidur/AlarmGrid.h"
#include "vidur/Occurrences.h"

#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QCloseEvent;
class QMenu;
class QResizeEvent;
class QTimer;
class TTrayIcon;

namespace Ui {
class TfrmMain;
}

// The close actions of a form, valued as the class library's.
enum TCloseAction : int { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };

class TfrmMain : public TMainForm {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* owner = nullptr);
    ~TfrmMain() override;

    // Start-up, the notification-area icon, showing, hiding and closing.
    void FormCreate();
    void AddTrayIcon(const char* tip);
    void RemoveTrayIcon();
    // The window messages of the icon: `message` is the registered
    // "IconNotify", `mouseMessage` the mouse action over the icon.
    void WndProc(int message, int mouseMessage);
    void btnCloseClick();
    void Configure1Click();
    void TerminateVidur1Click();
    void FormCloseQuery(bool& CanClose);
    void FormClose(TCloseAction& Action);
    void FormDestroy();
    void FormResize();
    // Plays "start.wav" once start-up is over: the icon (or the window) is up
    // first, as the wait of a playing sound holds everything else.
    void tmrStartSoundTimer();
    // With no icon in a notification area the window is the only way in:
    // at start and at every later start of the program it comes to the front.
    void ShowIfNoIcon();

    // The day's times and the next event.
    bool ShowLocation();
    // Fills `location`, and `daylight` with it, from one reading of the settings.
    void ReadLocation();
    void SetupGrid();
    void FillGrid();
    int32_t ActualSeconds(char timeCode, int32_t deltaMinutes, const TPrayerTimes times) const;
    int FindRowByKey(int32_t key);
    void ComputeActualTimes();
    // Marks and announces the next call: the earliest occurrence, over
    // yesterday, today and tomorrow, that has not had its turn. The grid then
    // shows the times of that call's own day.
    void FindNextEvent();
    void Recalculate();

    // The timer, the sounds and the commands of the window.
    void tmrMainTimer();
    void btnConfigClick();
    void btnActionClick();
    void EditRecord1Click();
    void grdMainDblClick();
    // Enter on a row edits it, as a double click does.
    void grdMainKeyDown(int& key);
    void AddNewRecord1Click();
    void btnDebugClick();
    void FireDueEvent();
    void EditCurrentRecord();

    int32_t trayMessage = 0;
    TPrayerTimes prayerTimes = {0, 0, 0, 0, 0, 0};
    TLocationRecord location;
    bool daylight = false;
    bool nextIsTomorrow = false;

    QMenu* PopupMenu1 = nullptr;
    QAction* Configure1 = nullptr;
    QAction* N1 = nullptr;
    QAction* TerminateVidur1 = nullptr;
    QMenu* mnuAction = nullptr;
    QAction* EditRecord1 = nullptr;
    QAction* AddNewRecord1 = nullptr;
    QTimer* tmrMain = nullptr;
    QTimer* tmrStartSound = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenus();
    // A notification area came up after the start: the window now lives
    // behind the icon, as when there was one from the start.
    void NotificationAreaAppeared();
    // ShowLocation, and when a place is configured ReadLocation and Recalculate.
    void RefreshFromLocation();
    // The daylight choice follows the system, and the system's daylight state
    // is no longer the one the day's times were computed with.
    bool DaylightStateChanged() const;
    // The clock stands before the moment of the last tick: it was set back.
    bool ClockWentBack() const;

    std::unique_ptr<Ui::TfrmMain> ui;
    TTrayIcon* trayIcon = nullptr;
    // The announced call, and the day whose times the grid shows with it.
    std::optional<Occurrence> marked;
    TDateTime markedDay = 0;
    // The calls that have sounded or were passed over.
    HeardCalls heard;
    // The moment of the last tick.
    int64_t lastTick = 0;
};

extern TfrmMain* frmMain;
