// The three panes as the main window shows them: entered from its menu,
// asked for a year from its menu, shown again at each of its activations.
#include "diary/MainForm.h"
#include "diary/calendar/CalendarPane.h"
#include "diary/contacts/ContactsPane.h"
#include "diary/todo/ToDoPane.h"
#include "platform/widgets/StringGrid.h"
#include "tests/diary/MainWindowSandbox.h"
#include "tests/diary/calendar/CalendarPaneFixture.h"
#include "tests/diary/contacts/ContactsPaneFixture.h"
#include "tests/diary/contacts/records/ContactFixture.h"
#include "tests/diary/todo/ToDoPaneFixture.h"
#include "tests/diary/todo/records/TaskFixture.h"
#include "tests/support/GridClicks.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CalendarPaneInWindowTest : public CalendarPaneFixture<MainWindowSandbox> {
protected:
    void SetUp() override {
        MainWindowSandbox::SetUp();  // today is 10 December 2026 = 2 Rajjab 1448
        Attach(form.get(), form->CalendarPane());
    }
};

// Pane 0 shows the current month in the Hijri view and pane 1 in the Gregorian view. Both views
// use the same labels, so lblHijriMonth also carries the Gregorian month, with two spaces before
// its year.
TEST_F(CalendarPaneInWindowTest, TodaysMonthInBothViews) {
    // The event files are written first, so that listing the month's events raises no box; the
    // empty BoxTexts check after both switches depends on this.
    WriteEventFiles();
    form->ShowPane(0);
    EXPECT_EQ(Text("lblCalendar"), "   Hijri Calendar");
    EXPECT_EQ(Text("lblHijriMonth"), "Rajjab, 1448 Hijri");
    EXPECT_EQ(Text("lblCorrespondingDate"), "Gregorian date: Dec 10, 2026");
    EXPECT_EQ(Text("lblEvents"), "Events for Rajjab");
    EXPECT_EQ(CurrentDay(), "2");
    // TMisri takes day, month and year, so the pane keeps the whole date 2 Rajjab 1448, day
    // included, and not only the month.
    EXPECT_EQ(pane->shownMonth, TMisri(2, 7, 1448));
    auto* picture = Find<QLabel>("imgMonths");
    EXPECT_FALSE(picture->isHidden());
    EXPECT_EQ(picture->pixmap().size(), QSize(200, 60));

    // Switching to pane 1 converts the same day, so the selected cell moves from 2 to 10.
    form->ShowPane(1);
    EXPECT_EQ(Text("lblCalendar"), "   Gregorian Calendar");
    EXPECT_EQ(Text("lblHijriMonth"), "December,  2026");
    EXPECT_EQ(Text("lblCorrespondingDate"), "Hijri date: 2 Rajjab, 1448");
    EXPECT_EQ(Text("lblEvents"), "Events for December");
    EXPECT_EQ(CurrentDay(), "10");
    // In the Gregorian view shownMonth is compared through ToDateTime, because the date it holds
    // is read in Gregorian terms here.
    EXPECT_EQ(pane->shownMonth.ToDateTime(), EncodeDate(2026, 12, 10));
    // The month picture is used only by the Hijri view; the Gregorian view hides it.
    EXPECT_TRUE(picture->isHidden());
    EXPECT_TRUE(BoxTexts().empty());

    // A month number without a picture leaves the picture as it is.
    form->ShowPane(0);
    form->CalendarPane()->ShowMonthPicture(13);
    EXPECT_FALSE(picture->isHidden());
    EXPECT_EQ(picture->pixmap().size(), QSize(200, 60));
}

// Goto Year asks for a year in the shown calendar and moves to the same month of that year, with
// day 1 selected. For example, August 2026 with OK and "1990" becomes August 1990. With Cancel the
// box's default is used: 2000 for Gregorian, 1400 for Hijri.
TEST_F(CalendarPaneInWindowTest, GotoYearKeepsTheMonth) {
    WriteEventFiles();
    const struct {
        bool gregorian;
        BoxAnswer answer;
        const char* shown;
    } cases[] = {
        {true, {mrOk, "1990"}, "August,  1990"},
        {true, {mrCancel, "1990"}, "August,  2000"},  // Cancel gives the default year
        {false, {mrOk, "1500"}, "Ramadan, 1500 Hijri"},
        {false, {mrCancel, "1500"}, "Ramadan, 1400 Hijri"},
    };
    for (const auto& c : cases) {
        // Each case returns to pane 0 and then puts the pane on a month in the chosen calendar, so
        // the year asked for belongs to that calendar.
        form->ShowPane(0);
        if (c.gregorian)
            form->CalendarPane()->ShowGregorianMonth(EncodeDate(2026, 8, 20));
        else
            form->CalendarPane()->ShowHijriMonth(TMisri(20, 9, 1448));
        // Clear drops the boxes recorded by the previous case, so Boxes() counts only this one.
        // QueueInput sets the text and modal result that the input box will return.
        responder->Clear();
        responder->QueueInput(c.answer.text, c.answer.result);
        // The menu action is triggered as the user would trigger it, rather than calling the
        // handler directly.
        Find<QAction>("GotoYear1")->trigger();
        // A valid year or a cancel leads to the input box alone, with no error box after it.
        ASSERT_EQ(responder->Boxes().size(), 1u) << c.shown;
        const BoxRequest& box = responder->Boxes()[0];
        EXPECT_EQ(box.kind, BoxRequest::Kind::Input);
        EXPECT_EQ(box.caption, "Input required");
        EXPECT_EQ(box.text,
                  c.gregorian ? "Please type the Gregorian year." : "Please type the Hijri year.");
        EXPECT_EQ(box.defaultValue, c.gregorian ? "2000" : "1400");
        EXPECT_EQ(Text("lblHijriMonth"), c.shown);
        // After the jump day 1 is selected, not the day 20 the pane was on before.
        EXPECT_EQ(CurrentDay(), "1") << c.shown;
    }
}

// Refused answers produce a second box after the input box. 622 and 30001 Gregorian, and -1 and
// 30001 Hijri, give "Invalid Year" with caption Error and leave the month as it was. Gregorian
// 10000 passes the year check but fails date encoding, and "abc" fails integer conversion; both
// appear as exception boxes. Hijri 0 is the exception: TMisri's own message appears, and the pane
// moves to 1418.
TEST_F(CalendarPaneInWindowTest, GotoYearRefusals) {
    WriteEventFiles();
    const struct {
        bool gregorian;
        const char* answer;
        const char* message;  // the box after the input box
        const char* caption;  // "": the exception box
        const char* shown;    // the month shown afterwards
    } cases[] = {
        {true, "622", "Invalid Year", "Error", "August,  2026"},
        {true, "30001", "Invalid Year", "Error", "August,  2026"},
        {true, "10000", "Invalid argument to date encode", "", "August,  2026"},
        {true, "abc", "'abc' is not a valid integer value", "", "August,  2026"},
        {false, "-1", "Invalid Year", "Error", "Ramadan, 1448 Hijri"},
        {false, "30001", "Invalid Year", "Error", "Ramadan, 1448 Hijri"},
        {false, "0",
         "Error initializing the constructor of TMisri.Invalid year specified. Day is set to 1418",
         "Incorrect value", "Ramadan, 1418 Hijri"},
    };
    // There is no ShowPane call here; each case instead shows its fixed starting month first, so
    // one case's refusal cannot shift the next case's start.
    for (const auto& c : cases) {
        if (c.gregorian)
            form->CalendarPane()->ShowGregorianMonth(EncodeDate(2026, 8, 20));
        else
            form->CalendarPane()->ShowHijriMonth(TMisri(20, 9, 1448));
        responder->Clear();
        responder->QueueInput(c.answer);
        Find<QAction>("GotoYear1")->trigger();
        // Index 0 is the input box, so the refusal is the box at index 1.
        ASSERT_EQ(responder->Boxes().size(), 2u) << c.answer;
        const BoxRequest& box = responder->Boxes()[1];
        EXPECT_EQ(box.text, c.message) << c.answer;
        // An empty caption in the table stands for the exception box, whose caption is the
        // application title.
        EXPECT_EQ(box.caption, *c.caption ? AnsiString(c.caption) : Dialogs::ApplicationTitle())
            << c.answer;
        // Of the refusals, only the Hijri 0 case changes the year shown: Ramadan 1448 becomes
        // Ramadan 1418.
        EXPECT_EQ(Text("lblHijriMonth"), c.shown) << c.answer;
    }
}

// With the to-do pane (2) shown, GotoYear1Click does nothing, not even the input box.
TEST_F(CalendarPaneInWindowTest, GotoYearNeedsTheCalendarPane) {
    form->ShowPane(2);
    responder->Clear();
    form->GotoYear1Click();
    EXPECT_TRUE(responder->Boxes().empty());
}

// Once events.dat is gone, each activation of the window tries to read it again and shows one more
// box. After the first activation there is one box, after the second two. The events listed before
// the removal stay on screen, and so does the month label.
TEST_F(CalendarPaneInWindowTest, AMissingEventFileIsToldOncePerDisplayAndTheListKept) {
    WriteEventFiles();
    // The month is listed while the file still exists, which fills the events list that the failed
    // reloads then leave in place.
    form->CalendarPane()->ShowHijriMonth(TMisri(2, 7, 1448));
    ASSERT_TRUE(QFile::remove(HijriEventFileName));
    for (int display = 1; display <= 2; ++display) {
        form->FormActivate();
        EXPECT_EQ(BoxTexts(), std::vector<AnsiString>(static_cast<std::size_t>(display),
                                                      "Cannot open events.dat file"));
        EXPECT_EQ(responder->Boxes().back().caption, "Error");
        // ListRows gives "day|event" for each row: day 1 and day 27 of Rajjab.
        EXPECT_EQ(ListRows(events),
                  (std::vector<std::string>{"1|Rajjab begins", "27|Lailat-ul-Miraj"}));
        EXPECT_EQ(Text("lblHijriMonth"), "Rajjab, 1448 Hijri");
    }

    // gevents.dat is read both when the English events button is clicked and when a Gregorian
    // month is shown, and each read that fails adds its own box.
    responder->Clear();
    ASSERT_TRUE(QFile::remove(GregorianEventFileName));
    Find<QRadioButton>("rdbEnglishEvents")->click();
    EXPECT_EQ(BoxTexts(), std::vector<AnsiString>{"Cannot open gevents.dat file"});
    form->CalendarPane()->ShowGregorianMonth(EncodeDate(2026, 12, 1));
    EXPECT_EQ(BoxTexts(), std::vector<AnsiString>(2, "Cannot open gevents.dat file"));
}

// Binds the to-do fixture's helpers to the to-do pane of the sandboxed main window.
class ToDoPaneInWindowTest : public ToDoPaneFixture<MainWindowSandbox> {
protected:
    void SetUp() override {
        MainWindowSandbox::SetUp();
        Attach(form.get(), form->ToDoPane());
    }
};

// Pane 2 shows the to-do panel on today's date in both calendars, with a small grid of the Hijri
// month.
TEST_F(ToDoPaneInWindowTest, TheMenuShowsTodayWithItsMonth) {
    form->ShowPane(2);
    EXPECT_FALSE(Find<QFrame>("pnlToDo")->isHidden());
    EXPECT_EQ(pane->toDoDay, kToday);
    EXPECT_EQ(Label("lblToDoDayNumber"), "2");
    EXPECT_EQ(Label("lblToDoMonth"), "Rajjab");
    EXPECT_EQ(Label("lblToDoYear"), "1448");
    EXPECT_EQ(Label("lblToDoDayName"), "Thursday");
    EXPECT_EQ(Label("lblToDoEngDate"), "Dec 10, 2026");
    // 1 Rajjab 1448 is a Wednesday; Rajjab has 30 days.
    const char* letters[] = {"S", "M", "T", "W", "T", "F", "S"};
    // Row 0 holds the weekday letters, starting from Sunday in column 0.
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(cal->Cell(c, 0), letters[c]);
    // 1 Rajjab falls in column 3, Wednesday, so columns 0 to 2 of row 1 hold a single space.
    EXPECT_EQ(cal->Cell(2, 1), " ");
    EXPECT_EQ(cal->Cell(3, 1), "1");
    // Counting on from Wednesday the 1st gives Sunday the 5th, which opens row 2.
    EXPECT_EQ(cal->Cell(0, 2), "5");
    // Rows 2 to 5 begin on the 5th, 12th, 19th and 26th, so the 30th is in row 5, column 4. The
    // cells after it, and all of row 6, are blank.
    EXPECT_EQ(cal->Cell(4, 5), "30");
    EXPECT_EQ(cal->Cell(5, 5), " ");
    EXPECT_EQ(cal->Cell(0, 6), " ");
}

// Pressing Enter in the new-task box with nothing typed asks nothing. With text typed, it asks a
// Yes/No question. The answer No keeps the text and due date in the boxes and writes nothing. A
// saved task is appended for the day the to-do pane showed (25 Rajjab), with the due date as
// typed.
TEST_F(ToDoPaneInWindowTest, EnterAsksAndAppendsToTheShownDay) {
    ActiveForms::Push(form.get());
    WriteFile(TaskFileName, FileOf({Task(0, "Old", kToday)}));
    form->ShowPane(2);
    // The day shown here becomes the task's day; the due box is later found holding this date.
    form->ToDoPane()->ShowToDoDay(TMisri(25, 7, 1448));

    // Nothing to save: no question at all.
    PressEnter();
    EXPECT_TRUE(responder->Boxes().empty());

    Type("Pay the rent");
    responder->QueueAnswer(mrNo);
    PressEnter();
    // (The calendar pane that the answer brings back tells of its missing event file.)
    ASSERT_FALSE(responder->Boxes().empty());
    EXPECT_EQ(responder->Texts()[0], "Do you want to save this task?");
    EXPECT_EQ(responder->Boxes()[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(text->text(), "Pay the rent");
    EXPECT_EQ(due->text(), "25 Rajjab, 1448");
    // 84 bytes is exactly one record, the "Old" task, so answering No wrote nothing.
    EXPECT_EQ(ReadFile(TaskFileName).size(), 84u);

    due->setText("1 Rajjab, 1448");  // already late
    PressEnter();
    // The question's closing brings the calendar pane back; the task still
    // belongs to the day the to-do pane showed.
    EXPECT_FALSE(Find<QFrame>("pnlHijri")->isHidden());
    // The row reads status 2 for a task due 1 Rajjab when today is 2 Rajjab. Priority is 2, and
    // the index is 1 because "Old" holds slot 0.
    EXPECT_EQ(Rows(), std::vector<std::string>{"2|2|Pay the rent|1 Rajjab, 1448|1"});
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_TRUE(due->text().isEmpty());
    // Slot 1 holds the appended task, and its index equals its slot.
    const TTaskRecord r = Record(1);
    EXPECT_EQ(r.index, 1);
    // No priority was chosen, so the 2 here is the pane's own default.
    EXPECT_EQ(r.priority, 2);
    EXPECT_EQ(r.completed, 0);
    EXPECT_EQ(r.deleted, 0);
    EXPECT_EQ(r.text, "Pay the rent");
    EXPECT_EQ(r.dueDate, TMisri(1, 7, 1448));
    EXPECT_EQ(r.taskDate, TMisri(25, 7, 1448));
}

// Double-clicking a task row opens the task dialog on that task. Cancel leaves both the file and
// the row unchanged. OK writes the text, due date, priority and completed state back to the record
// at the row's index, and keeps the task date.
TEST_F(ToDoPaneInWindowTest, TheTaskDialogEditsTheRow) {
    ActiveForms::Push(form.get());
    WriteFile(TaskFileName, FileOf({Task(0, "First", kToday), Task(1, "Second", kToday)}));
    form->ShowPane(2);
    form->ToDoPane()->ShowToDoDay(kToday);

    // Cancelled: nothing changes.
    responder->QueueForm([](TForm& f) {
        f.findChild<QLineEdit*>("txtTask")->setText("Changed");
        return mrCancel;
    });
    const std::string before = ReadFile(TaskFileName);
    // Column 2 of row 1 holds the text of the second task, "Second".
    DoubleClickCell(grid, 2, 1);
    EXPECT_EQ(ReadFile(TaskFileName), before);
    EXPECT_EQ(grid->Cell(2, 1), "Second");

    responder->QueueForm([](TForm& f) {
        EXPECT_EQ(f.findChild<QLineEdit*>("txtTask")->text(), "Second");
        f.findChild<QLineEdit*>("txtTask")->setText("Second, edited");
        f.findChild<QLineEdit*>("txtDueDate")->setText("1 Rajjab, 1448");
        f.findChild<QRadioButton*>("rdbHigh")->setChecked(true);
        f.findChild<QPushButton*>("btnOk")->click();
        return f.ModalResult();
    });
    // Double-clicking column 3 of the same row opens the same task: the row chooses the task, not
    // the column.
    DoubleClickCell(grid, 3, 1);
    EXPECT_FALSE(Find<QFrame>("pnlHijri")->isHidden());
    // The first task, due today, shows status 0. The edited one, due 1 Rajjab, shows status 2, and
    // rdbHigh has made its priority 3.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"0|2|First|2 Rajjab, 1448|0",
                                                "2|3|Second, edited|1 Rajjab, 1448|1"}));
    const TTaskRecord r = Record(1);
    EXPECT_EQ(r.text, "Second, edited");
    EXPECT_EQ(r.priority, 3);
    EXPECT_EQ(r.dueDate, TMisri(1, 7, 1448));
    EXPECT_EQ(r.taskDate, kToday);
    EXPECT_EQ(r.deleted, 0);

    responder->QueueForm([](TForm& f) {
        f.findChild<QCheckBox*>("chkCompleted")->setChecked(true);
        f.findChild<QPushButton*>("btnOk")->click();
        return f.ModalResult();
    });
    DoubleClickCell(grid, 2, 1);
    // Ticking Completed turns the row's status cell, column 4, from 2 to 1.
    EXPECT_EQ(grid->Cell(4, 1), "1");
    EXPECT_EQ(Record(1).completed, 1);
}

// Binds the contacts fixture's helpers to the contacts pane of the sandboxed main window.
class ContactsPaneInWindowTest : public ContactsPaneFixture<MainWindowSandbox> {
protected:
    void SetUp() override {
        MainWindowSandbox::SetUp();
        Attach(form.get(), form->ContactsPane());
    }
};

// Entering pane 3 lists the contacts in the order they appear in the file, not sorted by name. The
// 100-byte tail is skipped, row 0 is selected, and the labels are filled from that first contact.
TEST_F(ContactsPaneInWindowTest, EnteringThePaneListsTheFileInItsOrderAndShowsTheFirst) {
    std::string bytes =
        FileOf({Contact(1, {"", "Zaid", "Ali"}), Contact(2, {"Dr.", "Amina", "Rahman"}),
                Contact(3, {"", "Hatim", "Zaki"})});
    bytes += std::string(100, 'x');  // a partial record is no contact
    WriteFile(ContactFileName, bytes);
    form->ShowPane(3);

    EXPECT_EQ(Shown(), (std::vector<std::string>{"Zaid Ali", "Dr. Amina Rahman", "Hatim Zaki"}));
    // The full text pads the name to 70 characters and ends with the record's key. "Dr. Amina
    // Rahman" is 16 characters, plus 54 spaces, then the key 2.
    EXPECT_EQ(FullText(1), "Dr. Amina Rahman" + std::string(54, ' ') + "2");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Label("lblName"), "Zaid Ali");
    EXPECT_EQ(Label("lblPhone"), "555-0147");
    EXPECT_EQ(Label("lblWPhone"), "555-0199");
    EXPECT_EQ(Label("lblFax"), "555-0100");
    EXPECT_EQ(Label("lblBeeper"), "555-0123");
    EXPECT_EQ(Label("lblEMail"), "amina@example.org");
    EXPECT_EQ(Label("lblWeb"), "www.example.org");
    // The partial tail is dropped without any box.
    EXPECT_TRUE(responder->Boxes().empty());

    // The user's choice of another item shows that record, read by its key.
    list->setCurrentRow(2);
    EXPECT_EQ(Label("lblName"), "Hatim Zaki");
}

TEST_F(ContactsPaneInWindowTest, TheCalendarThatComesBackListsTheEditorsDates) {
    // The editor's closing brings back the calendar pane on today's month
    // (Rajjab 1448) before the editor has written its record.
    ActiveForms::Push(form.get());
    form->ShowPane(3);
    // save builds a form script that fills both names and the given date box, clicks OK, and
    // returns the modal result that the click set.
    const auto save = [](const char* box, const char* date) {
        return [box, date](TForm& f) {
            f.findChild<QLineEdit*>("txtFName")->setText("Amina");
            f.findChild<QLineEdit*>("txtLName")->setText("Rahman");
            f.findChild<QLineEdit*>(box)->setText(date);
            f.findChild<QPushButton*>("btnOk")->click();
            return f.ModalResult();
        };
    };
    // In grdBirth as checked here, column 0 is the day, column 1 the kind of date, and column 2
    // the name.
    const auto* birth = form->findChild<TStringGrid*>("grdBirth");
    responder->QueueForm(save("txtBirth", "5 Rajjab"));
    // Adding a contact born on 5 Rajjab puts a Birthday row for Amina Rahman in row 0.
    Click("btnAddNew");
    EXPECT_FALSE(form->findChild<QFrame*>("pnlHijri")->isHidden());
    EXPECT_EQ(birth->Cell(1, 0) + "|" + birth->Cell(2, 0), "Birthday|Amina Rahman");

    responder->QueueForm(save("txtAnniversary", "9 Rajjab"));
    Click("btnEditContact");
    // Editing adds an anniversary on 9 Rajjab; it lands in row 1, after the birthday row, with 9
    // in the day column.
    EXPECT_EQ(birth->Cell(1, 1) + "|" + birth->Cell(0, 1), "Anniversary|9");
}

}  // namespace
