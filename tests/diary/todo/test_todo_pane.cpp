/*
 * Tests the to-do pane inside a PaneHost. The date picker and the task dialog are created as the
 * globals frmPickDate and frmTask before the pane, so the pane can open them. Each test writes a
 * task file (TaskFileName) and note files and loads a day with ShowToDoDay. It then drives the
 * month calendar, the task grid, the new-task line and the dialogs with clicks, keys and queued
 * responder callbacks. Results are read back through grid cells, Rows(), stored records, recorded
 * paint operations, message-box texts and the files; FailingWrites makes chosen write, sync or
 * rename calls fail.
 */
#include "calendar/widgets/PickDate.h"
#include "diary/todo/TaskInfo.h"
#include "diary/todo/ToDoPane.h"
#include "diary/todo/records/TaskFile.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/StringGrid.h"
#include "tests/diary/todo/ToDoPaneFixture.h"
#include "tests/diary/todo/records/TaskFixture.h"
#include "tests/support/GridClicks.h"
#include "tests/support/Keyboard.h"
#include "tests/support/PaneHost.h"
#include "tests/support/PublishedForm.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WriteDoubles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The pane on its own, in a form as the main window holds it, with the date
// picker and the task dialog it opens, each in its global as the program's
// start-up leaves it.
class ToDoPaneTest : public ToDoPaneFixture<Sandbox> {
protected:
    // The picker and task forms are made before the pane exists, and TearDown destroys the host
    // before them, the reverse order.
    void SetUp() override {
        Sandbox::SetUp();
        picker.make();
        task.make();
        host = std::make_unique<PaneHost<TToDoPane>>();
        host->pane->SetupToDoGrid();
        Attach(host.get(), host->pane);
    }
    void TearDown() override {
        host.reset();
        task.reset();
        picker.reset();
        Sandbox::TearDown();
    }

    // Each form is bound to the global through which the pane opens it.
    PublishedForm<TfrmPickDate> picker{frmPickDate};
    PublishedForm<TfrmTask> task{frmTask};
    std::unique_ptr<PaneHost<TToDoPane>> host;
};

TEST_F(ToDoPaneTest, Layout) {
    const struct {
        const char* name;
        QRect geometry;
    } places[] = {
        {"lblToDoDayNumber", {48, 30, 31, 31}}, {"Label7", {51, 33, 31, 31}},
        {"grdToDoCal", {360, 18, 166, 94}},     {"txtNewToDo", {10, 138, 375, 22}},
        {"txtDueDate", {387, 138, 130, 22}},    {"btnOpenDueDate", {519, 138, 19, 22}},
        {"grdToDo", {10, 162, 526, 199}},
    };
    for (const auto& p : places)
        EXPECT_EQ(Find<QWidget>(p.name)->geometry(), p.geometry) << p.name;
    // The due-date box is read-only here; it is filled by typing a task or through the picker.
    EXPECT_TRUE(due->isReadOnly());
    EXPECT_EQ(text->maxLength(), 49);
    EXPECT_EQ(text->toolTip(), "Type you new task and hit enter");
    EXPECT_EQ(Find<QToolButton>("btnToDoMonthDcr")->toolTip(), "Decrement Month");
    EXPECT_EQ(Find<QToolButton>("btnToDoYearInc")->toolTip(), "Increment Year");
    EXPECT_TRUE(Find<QLabel>("imgCheck")->isHidden());
    EXPECT_FALSE(Find<QLabel>("imgLate")->pixmap().isNull());

    EXPECT_EQ(grid->ColCount(), 6);
    EXPECT_EQ(grid->RowCount(), 10);
    // The last two columns are zero-width and hidden; column 4 holds the mark state that the
    // double-click tests read.
    const int widths[] = {20, 20, 330, 130, 0, 0};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(grid->ColWidth(c), widths[c]) << c;
    EXPECT_EQ(grid->RowHeight(0), 18);
    EXPECT_EQ(cal->ColCount(), 7);
    EXPECT_EQ(cal->RowCount(), 7);
    EXPECT_EQ(cal->ColWidth(3), 22);
    EXPECT_EQ(cal->RowHeight(3), 12);
}

TEST_F(ToDoPaneTest, TheCalendarStartsSundaysInColumnZero) {
    // A first argument of 7 puts day 1 in column 0, Sunday; day 29 is 28 days, four rows, later,
    // so it lands in row 5 of the same column.
    pane->FillToDoCalendar(7, 29);
    EXPECT_EQ(cal->Cell(0, 1), "1");
    EXPECT_EQ(cal->Cell(0, 5), "29");
    // Here day 1 sits in column 6 of row 1, day 2 wraps to column 0 of row 2, and day 30 (2 + 28)
    // lands four rows further, in row 6.
    pane->FillToDoCalendar(6, 30);  // a Saturday start reaches the sixth row
    EXPECT_EQ(cal->Cell(6, 1), "1");
    EXPECT_EQ(cal->Cell(0, 6), "30");
}

TEST_F(ToDoPaneTest, TheDaysTasksWithTheirMarks) {
    // kToday is 2 Rajjab 1448 in these expectations; nine days back is the 22nd of the previous
    // month, which therefore has 29 days.
    TTaskRecord done = Task(3, "Done long ago", kToday.SubtractDays(9));
    done.completed = 1;
    done.priority = 3;
    TTaskRecord gone = Task(4, "Deleted", kToday);
    gone.deleted = 1;
    TTaskRecord low = Task(0, "Late one", kToday.SubtractDays(1));
    low.priority = 1;
    // Two of these tasks stay off the day's list: the deleted one, and Other day, which differs
    // only in its fourth Task argument; Next week is listed even though it is due seven days
    // later.
    WriteFile(TaskFileName, FileOf({low, Task(1, "Due today", kToday),
                                    Task(2, "Other day", kToday, kToday.AddDays(1)), done, gone,
                                    Task(5, "Next week", kToday.AddDays(7))}));
    pane->ShowToDoDay(kToday);
    // Each row reads mark|priority|text|due|index in file order, with the mark 2 for a late task,
    // 1 for a completed one and 0 otherwise.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2|1|Late one|1 Rajjab, 1448|0",
                                                "0|2|Due today|2 Rajjab, 1448|1",
                                                "1|3|Done long ago|22 Jamadi-ul-Aakhar, 1448|3",
                                                "0|2|Next week|9 Rajjab, 1448|5"}));
    // The row count is the task count plus 10: four tasks give 14 and none gives 10.
    EXPECT_EQ(grid->RowCount(), 14);
    EXPECT_EQ(grid->Cell(0, 0), "");

    pane->ShowToDoDay(kToday.AddDays(2));  // a day without tasks
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(grid->RowCount(), 10);
}

TEST_F(ToDoPaneTest, AListThatCannotBeReadShowsNoTasks) {
    WriteFile(TaskFileName, FileOf({Task(0, "Today's", kToday)}));
    pane->ShowToDoDay(kToday);
    ASSERT_EQ(Rows().size(), 1u);
    // With the file gone, a day shows empty and no message appears; a directory in its place fails
    // to open and is reported.
    QFile::remove(TaskFileName);
    pane->ShowToDoDay(kToday.AddDays(1));
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(responder->Boxes().empty());

    ASSERT_TRUE(QDir().mkdir(TaskFileName));
    pane->ShowToDoDay(kToday);
    EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Error opening file 'todotask.dat'."});
}

TEST_F(ToDoPaneTest, CellDrawing) {
    TTaskRecord done = Task(2, "Done", kToday.SubtractDays(3));
    done.completed = 1;
    TTaskRecord high = Task(1, "Late", kToday.SubtractDays(1));
    high.priority = 3;
    WriteFile(TaskFileName, FileOf({Task(0, "Open", kToday), high, done}));
    pane->ShowToDoDay(kToday);

    // Column 0: the mark picture at the cell's corner, none for an open task.
    auto picture = [&](int row) -> const RecordingCanvas::Op* {
        // Static so that the pointer returned into it outlives the call; each call overwrites it,
        // so a result is good only until the next call.
        static std::vector<RecordingCanvas::Op> ops;
        ops = Paint(0, row);
        for (const auto& op : ops)
            if (op.kind == RecordingCanvas::Op::Picture)
                return &op;
        return nullptr;
    };
    // Row 0 is the open task; rows 1 and 2, late and done, get a 16-wide picture at the cell's
    // top-left corner.
    EXPECT_EQ(picture(0), nullptr);
    for (int row : {1, 2}) {
        const auto* op = picture(row);
        ASSERT_NE(op, nullptr) << row;
        EXPECT_EQ(op->rect.Left, grid->CellRect(0, row).Left);
        EXPECT_EQ(op->rect.Top, grid->CellRect(0, row).Top);
        EXPECT_EQ(op->rect.Width(), 16);
    }

    // Column 1: the priority letter, bold and centred.
    const struct {
        int row;
        const char* letter;
        TColor color;
    } letters[] = {{0, "N", clBlue}, {1, "H", clRed}};
    for (const auto& l : letters) {
        const auto ops = Paint(1, l.row);
        const auto* op = TextOp(ops);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->text, l.letter);
        EXPECT_EQ(op->font.Color, l.color);
        EXPECT_EQ(op->font.Style, fsBold);
        const TRect cell = grid->CellRect(1, l.row);
        // Centred on the cell: a 20-wide cell and an 8-wide letter, for example, put the letter 10
        // - 4 = 6 past the cell's left edge.
        EXPECT_EQ(op->rect.Left, cell.Left + cell.Width() / 2 - op->rect.Width() / 2);
        EXPECT_EQ(op->rect.Top, cell.Top);
    }
    // Cell text 1 draws in green, and an unknown value such as 7 draws no letter at all.
    grid->SetCell(1, 0, "1");
    EXPECT_EQ(TextOp(Paint(1, 0))->font.Color, clGreen);
    grid->SetCell(1, 0, "7");
    EXPECT_EQ(TextOp(Paint(1, 0)), nullptr);

    // Column 2: black, red when late, grey struck out on silver when done.
    const struct {
        int row;
        TColor color, fill;
        int style;
    } texts[] = {
        {0, clBlack, clWhite, 0}, {1, clRed, clWhite, 0}, {2, clGray, clSilver, fsStrikeOut}};
    for (const auto& t : texts) {
        const auto ops = Paint(2, t.row);
        const auto* op = TextOp(ops);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->font.Color, t.color) << t.row;
        EXPECT_EQ(op->font.Style, t.style) << t.row;
        EXPECT_EQ(op->brush.Color, t.fill) << t.row;
        EXPECT_EQ(op->rect.Left, grid->CellRect(2, t.row).Left);
    }
    // The due-date column stays black even on the late row.
    EXPECT_EQ(TextOp(Paint(3, 1))->font.Color, clBlack);

    // Every primitive stays inside its cell.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const TRect cell = grid->CellRect(col, row);
            for (const auto& op : Paint(col, row))
                if (op.kind == RecordingCanvas::Op::FillRect) {
                    EXPECT_EQ(op.rect, cell);
                }
        }
}

TEST_F(ToDoPaneTest, TheShownDayIsHighlightedInTheMonthGrid) {
    pane->ShowToDoDay(TMisri(17, 9, 1447));
    std::vector<AnsiString> yellow;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            RecordingCanvas canvas;
            cal->PaintCell(canvas, c, r);
            for (const auto& op : canvas.ops)
                if (op.kind == RecordingCanvas::Op::Text && op.brush.Color == clYellow) {
                    EXPECT_EQ(op.font.Style, fsBold | fsUnderline);
                    yellow.push_back(op.text);
                }
        }
    EXPECT_EQ(yellow, std::vector<AnsiString>{"17"});
    RecordingCanvas header;
    cal->PaintCell(header, 0, 0);
    // Header row 0 shows the weekday letters white on navy, and day numbers in column 0 (Sunday)
    // are red.
    ASSERT_NE(header.FindText("S"), nullptr);
    EXPECT_EQ(header.FindText("S")->brush.Color, clNavy);
    EXPECT_EQ(header.FindText("S")->font.Color, clWhite);
    RecordingCanvas sunday;
    cal->PaintCell(sunday, 0, 2);
    EXPECT_EQ(TextOp(sunday.ops)->font.Color, clRed);
}

TEST_F(ToDoPaneTest, DayClicksOutsideTheDaysChangeNothing) {
    pane->ShowToDoDay(kToday);
    // Neither the letter row nor the blank before day 1 changes the day. Day 12 at row 3, column 0
    // means day 5 is at row 2 and day 1 at column 3 of row 1.
    ClickCell(cal, 3, 0);  // the letter row
    ClickCell(cal, 0, 1);  // blank before day 1
    EXPECT_EQ(pane->toDoDay, kToday);
    ClickCell(cal, 0, 3);  // day 12
    EXPECT_EQ(pane->toDoDay, TMisri(12, 7, 1448));
    EXPECT_EQ(Label("lblToDoDayNumber"), "12");
}

TEST_F(ToDoPaneTest, ArrowKeysShowTheDayTheyReach) {
    pane->ShowToDoDay(kToday);
    ClickCell(cal, 0, 3);  // day 12
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // Right moves to day 13, and the pane shows it as it would after a click, both labels
    // included.
    QApplication::sendEvent(cal, &right);
    EXPECT_EQ(pane->toDoDay, TMisri(13, 7, 1448));
    EXPECT_EQ(Label("lblToDoDayNumber"), "13");
    EXPECT_EQ(Label("lblToDoEngDate"), "Dec 21, 2026");
}

TEST_F(ToDoPaneTest, MonthAndYearSteps) {
    const struct {
        const char* button;
        TMisri from, to;
    } cases[] = {
        {"btnToDoMonthDcr", TMisri(10, 1, 1420), TMisri(10, 12, 1419)},
        {"btnToDoMonthDcr", TMisri(30, 3, 1420), TMisri(29, 2, 1420)},
        {"btnToDoMonthInc", TMisri(5, 12, 1419), TMisri(5, 1, 1420)},
        {"btnToDoMonthInc", TMisri(30, 1, 1420), TMisri(29, 2, 1420)},
        {"btnToDoMonthInc", TMisri(30, 2, 1420), TMisri(29, 3, 1420)},
        {"btnToDoYearDcr", TMisri(30, 9, 1448), TMisri(29, 9, 1447)},
        {"btnToDoYearInc", TMisri(8, 4, 1448), TMisri(8, 4, 1449)},
        {"btnToDoYearDcr", TMisri(8, 4, 1), TMisri(8, 4, 1)},
    };
    for (const auto& c : cases) {
        pane->ShowToDoDay(c.from);
        Find<QToolButton>(c.button)->click();
        EXPECT_EQ(pane->toDoDay, c.to) << c.button << " " << c.from.Format(0);
    }
    EXPECT_EQ(Label("lblToDoYear"), "1");
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(ToDoPaneTest, TypingFillsAnEmptyDueDateWithTheShownDay) {
    pane->ShowToDoDay(TMisri(20, 8, 1448));
    Type("Call");
    // Typing a task fills an empty due date with the shown day, but an already filled date is
    // kept.
    EXPECT_EQ(due->text(), "20 Shaaban, 1448");
    due->setText("1 Ramadan, 1448");
    Type("!");
    EXPECT_EQ(due->text(), "1 Ramadan, 1448");
}

TEST_F(ToDoPaneTest, TheDatePickerOpensOnTheShownDay) {
    pane->ShowToDoDay(TMisri(20, 8, 1448));
    responder->QueueForm([&](TForm& f) {
        // The picker opens as the frmPickDate global on the shown day, and the date picked in it
        // fills the due-date box.
        EXPECT_EQ(&f, picker.get());
        EXPECT_EQ(picker->picked, TMisri(20, 8, 1448));
        picker->picked = TMisri(4, 9, 1448);
        return mrOk;
    });
    Find<QToolButton>("btnOpenDueDate")->click();
    EXPECT_EQ(due->text(), "4 Ramadan, 1448");
}

TEST_F(ToDoPaneTest, AFailedAppendAddsNoRowAndKeepsTheTexts) {
    pane->ShowToDoDay(kToday);
    // A directory at the task file's path makes the append fail after the save question; no row is
    // added, and both boxes keep their text.
    ASSERT_TRUE(QDir().mkdir(TaskFileName));
    Type("Lost?");
    PressEnter();
    EXPECT_EQ(responder->Texts(), (std::vector<AnsiString>{"Do you want to save this task?",
                                                           "Error opening file 'todotask.dat'."}));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(text->text(), "Lost?");
    EXPECT_EQ(due->text(), "2 Rajjab, 1448");
}

// A new task is late only when it was due before today.
TEST_F(ToDoPaneTest, ANewTaskIsLateOnlyWhenDueBeforeToday) {
    const struct {
        const char* text;
        const char* due;
        const char* row;
    } cases[] = {
        {"Yesterday's", "1 Rajjab, 1448", "2|2|Yesterday's|1 Rajjab, 1448|0"},
        {"Today's", "2 Rajjab, 1448", "0|2|Today's|2 Rajjab, 1448|1"},
        {"Tomorrow's", "3 Rajjab, 1448", "0|2|Tomorrow's|3 Rajjab, 1448|2"},
    };
    // Enter appends with indices 0, 1 and 2 in turn, and reloading the day from the file gives the
    // same rows.
    pane->ShowToDoDay(kToday);
    std::vector<std::string> rows;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Type(c.text);
        due->setText(c.due);
        PressEnter();
        rows.push_back(c.row);
        EXPECT_EQ(Rows(), rows);
    }
    pane->ShowToDoDay(kToday);  // as read back from the file
    EXPECT_EQ(Rows(), rows);
}

TEST_F(ToDoPaneTest, ANewTaskOpensWithoutAnEarlierTasksNote) {
    // The task file is gone; the note of its first task stayed.
    WriteFile("0.msg", "an earlier task's note\r\n");
    pane->ShowToDoDay(kToday);
    Type("New task");
    PressEnter();
    // The new task takes index 0, and with it the name 0.msg of the leftover note.
    ASSERT_EQ(Rows(), std::vector<std::string>{"0|2|New task|2 Rajjab, 1448|0"});
    responder->QueueForm([](TForm& f) {
        EXPECT_EQ(f.findChild<QPlainTextEdit*>("txtMemo")->toPlainText().toStdString(), "");
        f.findChild<QPushButton*>("btnCancel")->click();
        return f.ModalResult();
    });
    DoubleClickCell(grid, 2, 0);
    EXPECT_EQ(responder->ModalCount(), 1);
    // Opening the task moves the old note aside to a single 0.msg.orphan-* file, kept byte for
    // byte, and shows an empty memo.
    const QStringList aside = QDir().entryList({"0.msg.orphan-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(ReadFile(aside.front().toStdString()), "an earlier task's note\r\n");
}

TEST_F(ToDoPaneTest, DoubleClickOnTheMarkTogglesCompleted) {
    TTaskRecord late = Task(1, "Late", kToday.SubtractDays(1));
    late.priority = 3;
    WriteFile(TaskFileName, FileOf({Task(0, "Other", kToday), late}));
    pane->ShowToDoDay(kToday);
    const std::string other = ReadFile(TaskFileName).substr(0, 84);

    DoubleClickCell(grid, 0, 1);
    // Column 4 holds the mark state. Ticking sets it to 1 and stores completed, while the rest of
    // the record stays as it was.
    EXPECT_EQ(grid->Cell(4, 1), "1");
    TTaskRecord r = Record(1);
    EXPECT_EQ(r.completed, 1);
    EXPECT_EQ(r.priority, 3);
    EXPECT_EQ(r.text, "Late");
    EXPECT_EQ(r.taskDate, kToday);
    EXPECT_EQ(r.dueDate, kToday.SubtractDays(1));

    DoubleClickCell(grid, 0, 1);  // back to late, not open
    EXPECT_EQ(grid->Cell(4, 1), "2");
    EXPECT_EQ(Record(1).completed, 0);
    // An open task toggles between 0 and 1.
    DoubleClickCell(grid, 0, 0);
    EXPECT_EQ(grid->Cell(4, 0), "1");
    DoubleClickCell(grid, 0, 0);
    EXPECT_EQ(grid->Cell(4, 0), "0");
    // Still 168 bytes: toggling rewrites records in place and appends none.
    EXPECT_EQ(ReadFile(TaskFileName).size(), 168u);
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(ToDoPaneTest, DoubleClickOnABlankRowDoesNothing) {
    WriteFile(TaskFileName, FileOf({Task(0, "Only", kToday)}));
    pane->ShowToDoDay(kToday);
    const std::string before = ReadFile(TaskFileName);
    // Rows below the only task hold nothing, so double clicks in the mark or text column neither
    // write, open a dialog nor change the grid.
    DoubleClickCell(grid, 0, 3);
    DoubleClickCell(grid, 2, 4);
    // The first blank row, right below the last task.
    DoubleClickCell(grid, 0, 1);
    DoubleClickCell(grid, 2, 1);
    EXPECT_EQ(ReadFile(TaskFileName), before);
    EXPECT_TRUE(responder->Boxes().empty());
    EXPECT_EQ(responder->ModalCount(), 0);
    EXPECT_EQ(grid->Cell(4, 3), "");
    EXPECT_EQ(grid->Cell(4, 1), "");
    EXPECT_EQ(Rows(), std::vector<std::string>{"0|2|Only|2 Rajjab, 1448|0"});
}

// With the keyboard a task is ticked and opened as with the mouse: Space or
// Enter on its mark ticks it (and back), Enter on any other column opens the
// task dialog, Space there does nothing.
TEST_F(ToDoPaneTest, EnterAndSpaceOnATaskDoWhatADoubleClickDoes) {
    WriteFile(TaskFileName,
              FileOf({Task(0, "Pay the bills", kToday), Task(1, "Call home", kToday)}));
    pane->ShowToDoDay(kToday);
    BringToFront(host.get());
    // Tabbing into the grid lands on cell (0, 0), the first task's mark.
    ASSERT_TRUE(TabTo(host.get(), grid));
    ASSERT_EQ(grid->Col(), 0);
    ASSERT_EQ(grid->Row(), 0);

    Press(host.get(), Qt::Key_Space);
    EXPECT_EQ(grid->Cell(4, 0), "1");
    EXPECT_EQ(Record(0).completed, 1);
    Press(host.get(), Qt::Key_Return);
    EXPECT_EQ(grid->Cell(4, 0), "0");
    EXPECT_EQ(Record(0).completed, 0);

    // Down and then two Rights reach the text column of the second task.
    Press(host.get(), Qt::Key_Down);
    Press(host.get(), Qt::Key_Right);
    Press(host.get(), Qt::Key_Right);
    ASSERT_EQ(grid->Col(), 2);
    const std::string before = ReadFile(TaskFileName);
    Press(host.get(), Qt::Key_Space);
    EXPECT_EQ(responder->ModalCount(), 0);
    EXPECT_EQ(ReadFile(TaskFileName), before);

    QString opened;
    responder->QueueForm([&](TForm& f) {
        opened = f.findChild<QLineEdit*>("txtTask")->text();
        return mrCancel;
    });
    // Return there opens the dialog on that row's task, and cancelling leaves both rows as they
    // were.
    Press(host.get(), Qt::Key_Return);
    EXPECT_EQ(responder->ModalCount(), 1);
    EXPECT_EQ(opened.toStdString(), "Call home");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"0|2|Pay the bills|2 Rajjab, 1448|0",
                                                "0|2|Call home|2 Rajjab, 1448|1"}));
}

TEST_F(ToDoPaneTest, DeletingInTheDialogRemovesTheTaskFromTheList) {
    WriteFile(TaskFileName, FileOf({Task(0, "Keep", kToday), Task(1, "Drop", kToday)}));
    WriteFile("1.msg", "note\r\n");
    pane->ShowToDoDay(kToday);
    responder->QueueForm([](TForm& f) {
        f.findChild<QCheckBox*>("chkDeleted")->setChecked(true);
        f.findChild<QPushButton*>("btnOk")->click();
        return f.ModalResult();
    });
    DoubleClickCell(grid, 2, 1);
    // The deleted task leaves the grid (1 + 10 = 11 rows) but stays in the file with deleted set;
    // the file is still 168 bytes for two records, and the task's note is removed.
    EXPECT_EQ(Rows(), std::vector<std::string>{"0|2|Keep|2 Rajjab, 1448|0"});
    EXPECT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(Record(1).deleted, 1);
    EXPECT_EQ(Record(1).text, "Drop");
    EXPECT_EQ(ReadFile(TaskFileName).size(), 168u);
    EXPECT_FALSE(FileExists("1.msg"));
}

// A note or a task that cannot be written (a full disk) leaves its file as
// it was, and the user is told.
TEST_F(ToDoPaneTest, ANoteOrATaskThatCannotBeWrittenStaysAsItWas) {
    WriteFile(TaskFileName, FileOf({Task(0, "Visit the library", kToday)}));
    WriteFile("0.msg", "the old note\r\n");
    pane->ShowToDoDay(kToday);
    const std::string tasks = ReadFile(TaskFileName);
    // Each pass makes the given kind of call fail while the dialog saves the note on OK.
    for (const WriteCall call : {WriteCall::Write, WriteCall::Sync, WriteCall::Rename}) {
        SCOPED_TRACE(NameOf(call));
        responder->Clear();
        responder->QueueForm([](TForm& f) {
            f.findChild<QPlainTextEdit*>("txtMemo")->setPlainText("a new note");
            f.findChild<QPushButton*>("btnOk")->click();
            return f.ModalResult();
        });
        {
            const FailingWrites failing(call, 1);
            DoubleClickCell(grid, 2, 0);
            EXPECT_TRUE(failing.Failed());
        }
        // Whichever call fails, the old note stays, the task file is untouched, one message names
        // the note, and no file 0.msg.* is left beside it.
        EXPECT_EQ(ReadFile("0.msg"), "the old note\r\n");
        EXPECT_EQ(ReadFile(TaskFileName), tasks);  // the dialog ended before the record
        EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Cannot write file \"0.msg\""});
        EXPECT_EQ(QDir().entryList({"0.msg.*"}), QStringList());
    }
    // Ticked in the mark column.
    responder->Clear();
    {
        // A write failing with EIO while ticking leaves the task file as it was and reports the
        // error.
        const FailingWrites failing(WriteCall::Write, 1, EIO);
        DoubleClickCell(grid, 0, 0);
        EXPECT_TRUE(failing.Failed());
    }
    EXPECT_EQ(ReadFile(TaskFileName), tasks);
    EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Error writing to todotask.dat"});
}

}  // namespace
