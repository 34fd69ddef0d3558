// The diary's main window: menu bar, tool bar, the left bar of four pictures
// and the right area in which one of three panes is visible (the month
// calendar, the to-do list, the address book).
#pragma once

#include "platform/core/AnsiString.h"
#include "platform/widgets/Forms.h"

#include <memory>

class QCloseEvent;
class QEvent;
class QTimer;
class TCalendarPane;
class TContactsPane;
class TToDoPane;

namespace Ui {
class TfrmMain;
}

class TfrmMain : public TMainForm {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* owner = nullptr);
    ~TfrmMain() override;

    void FormCreate();
    void FormDestroy();
    void FormActivate() override;

    // 0 Hijri calendar, 1 Gregorian calendar, 2 to-do list, 3 contacts.
    void ShowPane(int pane);
    // Caption n (0..3) of the left bar in white, the others grey.
    void HighlightSideCaption(int n);

    void HijriCalendar1Click();
    void GregorianCalendar1Click();
    void ToDoList1Click();
    void Contacts1Click();
    void imgHijriClick();
    void imgEnglishClick();
    void imgToDoListClick();
    void imgContactsClick();
    void imgHijriMouseMove();
    void imgEnglishMouseMove();
    void imgToDoListMouseMove();
    void imgContactsMouseMove();
    void Image1MouseMove();

    void About1Click();
    void SalaatTimings1Click();
    void btnSalaatTimingsClick();
    void LocationE1Click();
    void btnQiblaDirectionClick();
    void LocationEditor1Click();
    void btnLocationEditorClick();
    void WallPaperClick();
    void btnWallPaperClick();
    void Exit1Click();
    void btnExitClick();
    void Contents1Click();
    void tmrSplashTimer();

    // Asks for a year when the calendar pane shows.
    void GotoYear1Click();
    void AddHijriEvents1Click();
    void AddEnglishEvents1Click();
    void Print1Click();
    void btnPrintClick();
    void PrintSetup1Click();
    // After the contact editor: the calendar pane, when shown, lists the
    // month's birthdays of the file as it is now.
    void ListBirthdaysAgain();

    // The three panes, each built in its job's folder, hold the handlers of
    // their own components and the methods that fill them; a handler named
    // on the main window elsewhere is found there:
    // - CalendarPane(): btnPreviousMonthClick, btnNextMonthClick,
    //   grdHijriClick, rdbHijriEventsClick, rdbEnglishEventsClick, the month
    //   fills and the event and birthday lists (GotoYear1Click above asks it
    //   for the year);
    // - ToDoPane(): grdToDoCalClick, btnToDoMonthDcrClick,
    //   btnToDoMonthIncClick, btnToDoYearDcrClick, btnToDoYearIncClick,
    //   btnOpenDueDateClick, txtNewToDoChange, txtNewToDoKeyPress,
    //   grdToDoDblClick, grdToDoDrawCell, grdToDoCalDrawCell, the day's tasks;
    // - ContactsPane(): lstContactClick, btnAddNewClick, btnEditContactClick,
    //   LoadContacts, ShowContactDetails.
    TCalendarPane* CalendarPane() const;
    TToDoPane* ToDoPane() const;
    TContactsPane* ContactsPane() const;

    QTimer* tmrSplash = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The pane steps of FormCreate and ShowPane.
    void SetupCalendarGrids();
    void ShowCurrentHijriMonth();
    void ShowCurrentGregorianMonth();
    void SetupToDoGrid();
    void ShowToDoToday();

    // The splash is hidden and the start-up message and due-task list are
    // still to come.
    bool startupDialogsDue = false;

    std::unique_ptr<Ui::TfrmMain> ui;
};

// The help box's text for the general (1) or community (0) display.
AnsiString HelpText(int mode);

extern TfrmMain* frmMain;
