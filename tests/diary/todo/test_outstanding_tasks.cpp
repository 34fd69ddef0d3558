/*
 * Tests the outstanding-tasks dialog. It lists the tasks from the task file that are due by today
 * and neither completed nor deleted. The user ticks them by double click or Space, and Ok writes
 * the ticked ones back at their slots. Execute returns 0 and shows nothing when no task is due,
 * and 1 after showing the dialog. Columns 3 and 4 are zero wide and hold each row's record index
 * and tick mark; the painter draws late rows red and ticked rows struck through.
 */
#include "diary/todo/Tasks.h"
#include "diary/todo/records/TaskFile.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/StringGrid.h"
#include "tests/diary/todo/records/TaskFixture.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/Fonts.h"
#include "tests/support/GridClicks.h"
#include "tests/support/Keyboard.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/Sandbox.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a new dialog, created only after the clock is confirmed to be on kToday.
class OutstandingTasksTest : public Sandbox {
protected:
    void SetUp() override {
        Sandbox::SetUp();
        ASSERT_EQ(TMisri(Date()), kToday);
        form = std::make_unique<TfrmTasks>();
        grid = form->findChild<TStringGrid*>("grdMain");
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override {
        form.reset();
        Sandbox::TearDown();
    }
    // The listed rows: "text|task date|due date|index|mark".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        // Row 0 is the header, and listing stops at the first row with no index in column 3.
        for (int r = 1; r < grid->RowCount() && !grid->Cell(3, r).empty(); ++r) {
            std::string line;
            for (int c = 0; c < 5; ++c)
                line += (c ? "|" : "") + grid->Cell(c, r);
            rows.push_back(line);
        }
        return rows;
    }
    // The returned pointer points into canvas, which the next call replaces.
    const RecordingCanvas::Op* DrawnText(int col, int row) {
        canvas = RecordingCanvas();
        grid->PaintCell(canvas, col, row);
        for (const auto& op : canvas.ops)
            if (op.kind == RecordingCanvas::Op::Text)
                return &op;
        return nullptr;
    }
    void WriteMixedFile() { WriteFile(TaskFileName, MixedTaskFile()); }

    std::unique_ptr<TfrmTasks> form;
    TStringGrid* grid = nullptr;
    RecordingCanvas canvas;
};

TEST_F(OutstandingTasksTest, Layout) {
    EXPECT_EQ(form->windowTitle(), "Outstanding Tasks");
    EXPECT_EQ(form->size(), QSize(442, 247));
    EXPECT_EQ(form->findChild<QLabel*>("Panel1")->text(), "   Outstanding Tasks");
    EXPECT_EQ(form->findChild<QLabel*>("Label1")->text(),
              "Note: Late tasks appear in red. Double click a task to mark it completed.");
    EXPECT_EQ(form->findChild<QPushButton*>("btnOk")->text(), "&Ok");
    EXPECT_EQ(grid->ColCount(), 5);
    EXPECT_EQ(grid->RowCount(), 10);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->RowHeight(1), 16);
    // Columns 3 and 4 have width 0, which hides the index and the tick mark.
    const int widths[] = {215, 100, 100, 0, 0};
    const char* headers[] = {"Task Description", "Task Date", "Due Date", "", ""};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(grid->ColWidth(c), widths[c]);
        EXPECT_EQ(grid->Cell(c, 0), headers[c]);
    }
}

// Execute returns 0 both with no file and with only a task due tomorrow, and it opens no modal
// form.
TEST_F(OutstandingTasksTest, NothingDueShowsNothing) {
    EXPECT_EQ(form->Execute(), 0);  // no file
    WriteFile(TaskFileName, FileOf({Task(0, "Later", kToday.AddDays(1))}));
    EXPECT_EQ(form->Execute(), 0);
    EXPECT_EQ(responder->ModalCount(), 0);
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(OutstandingTasksTest, ListsTheLiveOpenTasksThatAreDue) {
    WriteMixedFile();
    responder->QueueForm([](TForm& f) {
        EXPECT_TRUE(f.isVisible());
        return mrCancel;
    });
    EXPECT_EQ(form->Execute(), 1);
    EXPECT_EQ(responder->ModalCount(), 1);
    // Of the six tasks, the three due by today appear in file order. "Yesterday" shows its task
    // date of 7 Rajjab, later than its due date.
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "Due today|2 Rajjab, 1448|2 Rajjab, 1448|0|0",
                          "Yesterday|7 Rajjab, 1448|1 Rajjab, 1448|2|0",
                          "Long due|2 Rajjab, 1448|1 Moharram, 1447|5|0",
                      }));
    // The grid has 10 rows plus one per listed task. The second run gives 10 + 1 = 11, so it
    // starts again from 10 rather than from 13.
    EXPECT_EQ(grid->RowCount(), 13);

    // Late ones red, the one due today black; the header bold on button face.
    EXPECT_EQ(DrawnText(0, 1)->font.Color, clBlack);
    EXPECT_EQ(DrawnText(0, 2)->font.Color, clRed);
    EXPECT_EQ(DrawnText(2, 3)->font.Color, clRed);
    const auto* header = DrawnText(0, 0);
    EXPECT_EQ(header->font.Style, fsBold);
    EXPECT_EQ(header->brush.Color, clBtnFace);
    EXPECT_EQ(header->font.Name, "Arial");
    EXPECT_EQ(header->rect.Left, grid->CellRect(0, 0).Left);
    EXPECT_EQ(header->rect.Top, grid->CellRect(0, 0).Top);

    // A second run starts again from a cleared grid.
    WriteFile(TaskFileName, FileOf({Task(0, "Just one", kToday)}));
    responder->QueueForm([](TForm&) { return mrCancel; });
    EXPECT_EQ(form->Execute(), 1);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Just one|2 Rajjab, 1448|2 Rajjab, 1448|0|0"});
    EXPECT_EQ(grid->RowCount(), 11);
}

// A date too long for its column ends in an ellipsis at the cell's edge,
// never in the middle of a letter; one that fits is drawn whole.
TEST_F(OutstandingTasksTest, ACutDateEndsInAnEllipsis) {
    // The width check depends on the form's fonts being installed.
    ASSERT_TRUE(FormFontsInstalled());
    WriteFile(TaskFileName, FileOf({Task(0, "Long due", TMisri(12, 5, 1446), TMisri(1, 5, 1446)),
                                    Task(1, "Due today", kToday)}));
    // LoadOutstandingTasks fills the grid without opening the dialog, and returns 1 when it listed
    // something.
    ASSERT_EQ(form->LoadOutstandingTasks(), 1);
    ASSERT_EQ(Rows().size(), 2u);
    // Showing the form makes the viewport paint, so TextsDrawnBy can collect what it drew.
    form->show();
    const QString whole = "12 Jamadi-ul-Awwal, 1446";
    TFont font = grid->GridFont();
    font.Name = "Arial";
    font.Height = -9;  // the 7 points the cells are drawn in
    ASSERT_GT(QFontMetrics(ToQFont(font)).horizontalAdvance(whole), grid->ColWidth(2));
    const QStringList drawn = TextsDrawnBy(grid->viewport());
    const QStringList cut = drawn.filter(QRegularExpression("^12 Jamadi"));
    ASSERT_EQ(cut.size(), 1) << drawn.join(" | ").toStdString();
    EXPECT_TRUE(cut[0].endsWith(QChar(0x2026))) << cut[0].toStdString();
    // With the ellipsis chopped off, the rest must start the whole date, so the cut falls between
    // characters.
    EXPECT_TRUE(whole.startsWith(cut[0].chopped(1))) << cut[0].toStdString();
    EXPECT_TRUE(drawn.contains("1 Jamadi-ul-Awwal, 1446"));  // fits
}

// A double click on any column of a task row flips column 4 between "1" and "0". Row 6 lies past
// the three tasks, so it gets no mark.
TEST_F(OutstandingTasksTest, DoubleClicksTickAndUntick) {
    WriteMixedFile();
    form->LoadOutstandingTasks();
    DoubleClickCell(grid, 0, 2);
    EXPECT_EQ(grid->Cell(4, 2), "1");
    const auto* struck = DrawnText(0, 2);
    EXPECT_EQ(struck->font.Style, fsStrikeOut);
    EXPECT_EQ(struck->font.Color, clBlack);  // ticked: black, also when late
    DoubleClickCell(grid, 1, 2);
    EXPECT_EQ(grid->Cell(4, 2), "0");
    DoubleClickCell(grid, 0, 6);  // a blank row
    EXPECT_EQ(grid->Cell(4, 6), "");
}

// Rows 1 and 3 are slots 0 and 5. Ok writes them with completed and deleted both set and priority
// 1. Row 2, ticked twice, ends unticked, so slot 2 stays unchanged along with slots 1, 3 and 4,
// and the file keeps its size.
TEST_F(OutstandingTasksTest, OkWritesTheTickedTasksAtTheirSlots) {
    WriteMixedFile();
    const std::string before = ReadFile(TaskFileName);
    responder->QueueForm([&](TForm& f) {
        DoubleClickCell(grid, 0, 1);
        DoubleClickCell(grid, 0, 3);
        DoubleClickCell(grid, 0, 2);  // ticked and unticked again
        DoubleClickCell(grid, 0, 2);
        f.findChild<QPushButton*>("btnOk")->click();
        return f.ModalResult();
    });
    EXPECT_EQ(form->Execute(), 1);
    const std::string after = ReadFile(TaskFileName);
    ASSERT_EQ(after.size(), before.size());
    auto record = [&](int slot) {
        TaskRecordBytes packed;
        std::memcpy(packed.data(), after.data() + slot * TaskRecordSize, packed.size());
        return UnpackTaskRecord(packed);
    };
    for (int slot : {0, 5}) {
        const TTaskRecord r = record(slot);
        EXPECT_EQ(r.index, slot);
        EXPECT_EQ(r.priority, 1);
        EXPECT_EQ(r.completed, 1);
        EXPECT_EQ(r.deleted, 1);
    }
    // The rewritten record keeps its text and both dates.
    EXPECT_EQ(record(5).text, "Long due");
    EXPECT_EQ(record(5).dueDate, TMisri(1, 1, 1447));
    EXPECT_EQ(record(5).taskDate, kToday);
    for (int slot : {1, 2, 3, 4})
        EXPECT_EQ(after.substr(static_cast<std::size_t>(slot) * 84, 84),
                  before.substr(static_cast<std::size_t>(slot) * 84, 84))
            << slot;
    EXPECT_TRUE(responder->Boxes().empty());

    // Gone from the next list.
    EXPECT_EQ(form->LoadOutstandingTasks(), 1);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Yesterday|7 Rajjab, 1448|1 Rajjab, 1448|2|0"});
}

// With the keyboard: the arrows move between the tasks, Space ticks as a
// double click does, and Enter, which the list has no use for, closes the
// dialog as "&Ok" does.
TEST_F(OutstandingTasksTest, SpaceTicksAndEnterSavesAsOk) {
    WriteMixedFile();
    responder->QueueForm([&](TForm& f) {
        // TabTo moves keyboard focus to the grid, so the keys that follow go to it.
        EXPECT_TRUE(TabTo(&f, grid));
        Press(&f, Qt::Key_Space);  // Due today
        Press(&f, Qt::Key_Down);
        Press(&f, Qt::Key_Space);  // Yesterday, ticked and unticked again
        Press(&f, Qt::Key_Space);
        Press(&f, Qt::Key_Down);
        Press(&f, Qt::Key_Space);  // Long due
        // Rows 1 and 3 are ticked and row 2 is not.
        EXPECT_EQ(grid->Cell(4, 1) + grid->Cell(4, 2) + grid->Cell(4, 3), "101");
        Press(&f, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
        return f.ModalResult();
    });
    EXPECT_EQ(form->Execute(), 1);
    // Enter sets mrOk, as the Ok button does.
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(form->LoadOutstandingTasks(), 1);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Yesterday|7 Rajjab, 1448|1 Rajjab, 1448|2|0"});
}

// Closing the dialog from its close box keeps the file unchanged, even with a row ticked.
TEST_F(OutstandingTasksTest, TheCloseBoxSavesNothing) {
    WriteMixedFile();
    const std::string before = ReadFile(TaskFileName);
    responder->QueueForm([&](TForm& f) {
        DoubleClickCell(grid, 0, 1);
        f.close();
        return f.ModalResult();
    });
    form->Execute();
    EXPECT_EQ(ReadFile(TaskFileName), before);
}

// A folder in place of the file makes Execute return 0 with a single box.
TEST_F(OutstandingTasksTest, AFileThatCannotBeReadIsToldOnce) {
    ASSERT_TRUE(QDir().mkdir(TaskFileName));
    EXPECT_EQ(form->Execute(), 0);
    EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Error opening file 'todotask.dat'."});
}

}  // namespace
