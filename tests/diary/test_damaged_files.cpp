// Damaged files and files of other programs: random bytes crash nothing; a
// record whose stored key disagrees with its place is still the one a row
// acts on; a damaged date is shown as it is and painted without a box; a
// data file that cannot be read is told as one that cannot be opened.
#include "calendar/widgets/PickDate.h"
#include "diary/MainForm.h"
#include "diary/calendar/CalendarPane.h"
#include "diary/calendar/calEvent.h"
#include "diary/calendar/records/EventFile.h"
#include "diary/contacts/NContact.h"
#include "diary/contacts/records/ContactFile.h"
#include "diary/todo/TaskInfo.h"
#include "diary/todo/Tasks.h"
#include "diary/todo/ToDoPane.h"
#include "diary/todo/records/TaskFile.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/StringGrid.h"
#include "tests/diary/MainWindowSandbox.h"
#include "tests/diary/contacts/records/ContactFixture.h"
#include "tests/diary/todo/records/TaskFixture.h"
#include "tests/support/GridClicks.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/UnusualFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using DamagedFilesTest = MainWindowSandbox;

// Draws n bytes, each uniform over 0..255, from the caller's generator. The generator is shared,
// so each call continues one sequence, and a fixed seed gives the same files on every run.
std::string RandomBytes(std::mt19937& rng, std::size_t n) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(byte(rng));
    return s;
}

// Every cell of the grid drawn, as a repaint would.
void PaintAll(TStringGrid* grid) {
    // Paints every cell, row 0 included, into a canvas whose record nobody reads. The only thing
    // checked is that drawing whatever was loaded neither crashes nor throws.
    RecordingCanvas canvas;
    for (int row = 0; row < grid->RowCount(); ++row)
        for (int col = 0; col < grid->ColCount(); ++col)
            grid->PaintCell(canvas, col, row);
}

// Runs eight rounds. Each round rewrites all five data files with fresh random bytes, then makes
// every reader load and draw them: the four panes of the main window and a separate
// outstanding-tasks form.
TEST_F(DamagedFilesTest, RandomBytesInEveryFileCrashNothing) {
    // A fixed seed means a failing round repeats with the very same bytes.
    std::mt19937 rng(20261210);
    for (int round = 0; round < 8; ++round) {
        // Whole records and a piece of one more, so readers meet a short tail.
        WriteFile("todotask.dat", RandomBytes(rng, 84 * 5 + static_cast<std::size_t>(round * 7)));
        WriteFile("contact.dat", RandomBytes(rng, 428 * 3 + static_cast<std::size_t>(round * 11)));
        WriteFile("events.dat", RandomBytes(rng, 602 * 40 + static_cast<std::size_t>(round)));
        WriteFile("gevents.dat", RandomBytes(rng, 602 * 40 + static_cast<std::size_t>(round)));
        WriteFile("kestrun32.dat", RandomBytes(rng, 60 * 4 + static_cast<std::size_t>(round)));
        // Showing panes 0 to 3 in turn makes each pane read its own files in this round.
        for (int pane = 0; pane <= 3; ++pane)
            form->ShowPane(pane);
        PaintAll(Find<TStringGrid>("grdToDo"));
        // Three whole contact records, whatever they hold; the tail is not one.
        EXPECT_EQ(form->findChild<QListWidget*>("lstContact")->count(), 3);
        TfrmTasks tasks;
        tasks.LoadOutstandingTasks();
        PaintAll(tasks.findChild<TStringGrid*>("grdMain"));
    }
}

// A record of zeros, as a file cut short by a crash or padded by another
// program leaves one: its due date 0/0/0 is due, and overdue.
TTaskRecord Zeros() {
    TTaskRecord r;
    r.priority = 0;
    r.dueDate = TMisri::Raw(0, 0, 0);
    r.taskDate = TMisri::Raw(0, 0, 0);
    return r;
}

// A due date of this year whose month field holds its lowest value,
// 0x80000000.
TMisri LowestMonth() {
    // Day 1, month INT32_MIN, in the year of kToday. The next test shows that the outstanding list
    // prints this date as "1 Illegal Month, 1448".
    return TMisri::Raw(1, std::numeric_limits<std::int32_t>::min(), kToday.Year());
}

// Each case writes two records and acts on the row read from slot 1. It then expects no message
// box, slot 0 untouched byte for byte, and slot 1 rewritten with index 1 and its dates as read.
TEST_F(DamagedFilesTest, ARowActsOnTheSlotItWasReadFromAndPaintsWithoutABox) {
    // Toggle double-clicks column 0 of the to-do pane. EditInDialog double-clicks column 2, which
    // opens the task dialog, answered with OK. TickAndOk double-clicks column 0 of the outstanding
    // list, then saves the marked tasks.
    enum class Act { Toggle, EditInDialog, TickAndOk };
    TTaskRecord zeroDue = Task(1, "Due on a damaged day", TMisri::Raw(0, 0, 0));
    TTaskRecord lowestMonth = Task(1, "Due in the lowest month", LowestMonth());
    const struct {
        const char* what;
        std::vector<TTaskRecord> records;
        Act act;
        // In the to-do pane slot 1 is row 1. The outstanding list has a heading in row 0, so slot
        // 1 is row 2 there.
        int row;  // the row acted on
    } cases[] = {
        {"to-do pane: slot 1 claims index 0",
         {Task(0, "First", kToday), Task(0, "Second", kToday)},
         Act::Toggle,
         1},
        {"task dialog: slot 1 claims index 0",
         {Task(0, "First", kToday), Task(0, "Second", kToday)},
         Act::EditInDialog,
         1},
        {"to-do pane: a damaged due date", {Task(0, "First", kToday), zeroDue}, Act::Toggle, 1},
        {"outstanding list: slot 1 claims index 0",
         {Task(0, "First", kToday), Task(0, "Second", kToday)},
         Act::TickAndOk,
         2},
        {"outstanding list: a record of zeros",
         {Task(0, "First", kToday), Zeros()},
         Act::TickAndOk,
         2},
        {"to-do pane: a due month below every month",
         {Task(0, "First", kToday), lowestMonth},
         Act::Toggle,
         1},
        {"outstanding list: a due month below every month",
         {Task(0, "First", kToday), lowestMonth},
         Act::TickAndOk,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bytes before the act are kept, so slot 0 can be compared and slot 1 shown to have
        // changed.
        const std::string before = FileOf(c.records);
        WriteFile(TaskFileName, before);
        // Cleared so that Boxes() holds only what this case raised.
        responder->Clear();
        TfrmTasks outstanding;
        if (c.act == Act::TickAndOk) {
            ASSERT_EQ(outstanding.LoadOutstandingTasks(), 1);
            TStringGrid* grid = outstanding.findChild<TStringGrid*>("grdMain");
            PaintAll(grid);
            // Painting before and after the double-click covers both the unticked and ticked
            // states of a damaged row.
            DoubleClickCell(grid, 0, c.row);
            PaintAll(grid);
            // Writes the ticked rows back to the task file. Without this call the file would not
            // change.
            outstanding.SaveMarkedTasks();
        } else {
            form->ToDoPane()->ShowToDoDay(kToday);
            TStringGrid* grid = Find<TStringGrid>("grdToDo");
            PaintAll(grid);
            // Answers the task dialog with OK, so an EditInDialog case saves the record without
            // altering it.
            responder->QueueForm([](TForm& f) {
                f.findChild<QPushButton*>("btnOk")->click();
                return f.ModalResult();
            });
            // Column 0 toggles the task in place; column 2 opens the dialog.
            DoubleClickCell(grid, c.act == Act::Toggle ? 0 : 2, c.row);
            PaintAll(grid);
        }
        // gtest evaluates the streamed text only when the expectation fails. Texts().front() is
        // therefore read only when a box was shown.
        EXPECT_TRUE(responder->Boxes().empty()) << responder->Texts().front();

        // Slot 1 was written, with its own slot for its index; slot 0 not.
        const std::string after = ReadFile(TaskFileName);
        // An equal size means no record was appended or dropped. With two records the file stays
        // 168 bytes.
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after.substr(0, 84), before.substr(0, 84));
        TaskRecordBytes written;
        // Bytes 84 to 167 are slot 1's record.
        std::copy(after.begin() + 84, after.end(), written.begin());
        const TTaskRecord r = UnpackTaskRecord(written);
        // The record at slot 1 claimed index 0 in several cases. The write follows the slot, and
        // the stored index becomes that slot.
        EXPECT_EQ(r.index, 1);
        EXPECT_EQ(r.text, c.records[1].text);
        // A damaged date goes back as it was read.
        EXPECT_EQ(r.dueDate, c.records[1].dueDate);
        EXPECT_EQ(r.taskDate, c.records[1].taskDate);
        // Slot 1 must differ from before. The act wrote something there, if only the corrected
        // index.
        EXPECT_NE(after.substr(84), before.substr(84));
    }
}

// Each case is a single record with a damaged due date. The outstanding list must print that date
// as text, draw it red like any late task, and raise no box.
TEST_F(DamagedFilesTest, OutstandingListShowsADamagedDateAsItIsAndLate) {
    TTaskRecord lowestMonth = Task(0, "Due in the lowest month", LowestMonth());
    const struct {
        const char* what;
        TTaskRecord record;
        const char* shown;
    } cases[] = {
        {"a record of zeros", Zeros(), "0 Illegal Month, 0"},
        {"a due month below every month", lowestMonth, "1 Illegal Month, 1448"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        responder->Clear();
        WriteFile(TaskFileName, FileOf({c.record}));
        TfrmTasks outstanding;
        ASSERT_EQ(outstanding.LoadOutstandingTasks(), 1);
        TStringGrid* grid = outstanding.findChild<TStringGrid*>("grdMain");
        // Row 1 is the first record below the heading row, and column 2 holds its due date.
        EXPECT_EQ(grid->Cell(2, 1), c.shown);
        RecordingCanvas canvas;
        // Only this cell is painted. FindText then finds the drawn string and the font it was
        // drawn with.
        grid->PaintCell(canvas, 2, 1);
        ASSERT_NE(canvas.FindText(c.shown), nullptr);
        EXPECT_EQ(canvas.FindText(c.shown)->font.Color, clRed);
        EXPECT_TRUE(responder->Boxes().empty());
    }
}

// A contact with the given first name, last name "Last", no birth or anniversary date, and the
// given stored number.
TContactRecord Named(const std::string& first, std::int16_t number) {
    TContactRecord r;
    r.firstName = first;
    r.lastName = "Last";
    r.birth = NoContactDate();
    r.anniversary = NoContactDate();
    r.number = number;
    return r;
}

// A file of `count` contacts "F1 Last", "F2 Last", ..., each numbered as an
// append gives it, the int16 number wrapping past 32,767.
std::vector<TContactRecord> Contacts(int count) {
    std::vector<TContactRecord> records;
    for (int n = 1; n <= count; ++n)
        records.push_back(Named("F" + std::to_string(n), static_cast<std::int16_t>(n)));
    return records;
}

// Each case selects one list item and edits its last name through the contact editor. Only the
// record at that place may change, and its stored number must stay as read, even when it repeats
// another record's number or has wrapped below zero.
TEST_F(DamagedFilesTest, AContactItemShowsAndEditsTheRecordAtItsPlace) {
    const struct {
        const char* what;
        std::vector<TContactRecord> records;
        // Item 32767 is the 32,768th record, whose stored number has wrapped to -32,768.
        int item;  // 0-based; the record at place item + 1
    } cases[] = {
        {"place 2 claims number 1", {Named("F1", 1), Named("F2", 1)}, 1},
        {"40,000 contacts, the first past 32,767", Contacts(40000), 32767},
        {"40,000 contacts, the last", Contacts(40000), 39999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = FileOf(c.records);
        WriteFile(ContactFileName, before);
        form->ShowPane(3);
        auto* list = Find<QListWidget>("lstContact");
        ASSERT_EQ(list->count(), static_cast<int>(c.records.size()));
        // Selecting the item must show "F<item+1> Last", the name at that place, whatever number
        // the record holds.
        list->setCurrentRow(c.item);
        const std::string name = "F" + std::to_string(c.item + 1) + " Last";
        EXPECT_EQ(Find<QLabel>("lblName")->text().toStdString(), name);

        // Runs when btnEditContact opens the editor. The editor must be filled from the same
        // record, and OK saves the changed last name.
        responder->QueueForm([&](TForm& f) {
            EXPECT_EQ(f.findChild<QLineEdit*>("txtFName")->text().toStdString(),
                      "F" + std::to_string(c.item + 1));
            f.findChild<QLineEdit*>("txtLName")->setText("Edited");
            f.findChild<QPushButton*>("btnOk")->click();
            return f.ModalResult();
        });
        Find<QPushButton>("btnEditContact")->click();
        // The modal count is never cleared in this loop, so it grows by one per case. `&c - cases`
        // is the index of the case, and the third case expects 3.
        EXPECT_EQ(responder->ModalCount(), 1 + static_cast<int>(&c - cases));

        // That record alone changed, its stored number kept as read.
        const std::string after = ReadFile(ContactFileName);
        ASSERT_EQ(after.size(), before.size());
        // The byte offset of the edited record. For item 1 it is one whole ContactRecordSize.
        const std::size_t at = static_cast<std::size_t>(c.item) * ContactRecordSize;
        EXPECT_EQ(after.substr(0, at), before.substr(0, at));
        // The bytes after the edited record must also be unchanged.
        EXPECT_EQ(after.substr(at + ContactRecordSize), before.substr(at + ContactRecordSize));
        ContactRecordBytes edited;
        std::copy(after.begin() + static_cast<std::ptrdiff_t>(at),
                  after.begin() + static_cast<std::ptrdiff_t>(at + ContactRecordSize),
                  edited.begin());
        EXPECT_EQ(UnpackContactRecord(edited).lastName, "Edited");
        // The number is kept as read, for example -32,768 for item 32767, not rebuilt from the
        // place.
        EXPECT_EQ(UnpackContactRecord(edited).number,
                  c.records[static_cast<std::size_t>(c.item)].number);
        // The label must show the edit at once, without selecting the item again.
        EXPECT_EQ(Find<QLabel>("lblName")->text().toStdString(),
                  "F" + std::to_string(c.item + 1) + " Edited");
    }
}

// An event file of every slot, with one text on the day of `key`.
std::string EventFileWith(int key, const AnsiString& text) {
    // Builds 367 records with keys 0 to 366, one per slot. Only the record whose key equals `key`
    // gets `text`; all others keep text1 empty.
    std::string bytes;
    for (int k = 0; k <= 366; ++k) {
        TEventRecord r;
        r.key = static_cast<std::int16_t>(k);
        if (k == key)
            r.text1 = text;
        const EventRecordBytes packed = PackEventRecord(r);
        bytes.append(packed.begin(), packed.end());
    }
    return bytes;
}

// What may lie under a data file's name and cannot be read as one.
enum class Unreadable { Folder, WithoutReadPermission, Fifo, Device };

// Puts it there; false where this test may not make it: permissions do not
// bind the superuser, and only the superuser makes device nodes.
bool MakeUnreadable(const std::string& name, Unreadable kind) {
    // The loop writes every data file before calling this. Removal must therefore succeed, or the
    // thing made below would not replace the good file.
    EXPECT_TRUE(QFile::remove(QString::fromStdString(name)));
    switch (kind) {
    case Unreadable::Folder:
        return QDir().mkdir(QString::fromStdString(name));
    case Unreadable::WithoutReadPermission: {
        // The superuser reads the file whatever its mode, so this kind cannot be made for that
        // user.
        if (geteuid() == 0)
            return false;
        QFile f(QString::fromStdString(name));
        // Opening WriteOnly creates an empty file. Keeping only the owner's write bit then makes
        // every later read open fail.
        return f.open(QIODevice::WriteOnly) && f.setPermissions(QFileDevice::WriteOwner);
    }
    case Unreadable::Fifo:  // that nobody writes
        return MakeFifo(name);
    case Unreadable::Device:  // that reads as empty
        return MakeNullDevice(name);
    }
    // Reached only for a value outside the four kinds.
    return false;
}

// For each kind of unreadable entry and each data file, the test first shows the file's contents
// while they are good. It then replaces the file and shows again. It expects exactly the listed
// messages, and expects each list that was shown to keep its first row.
TEST_F(DamagedFilesTest, AFileThatCannotBeReadIsToldAsOneThatCannotBeOpened) {
    TContactRecord withBirthday = Named("F1", 1);
    // Day 5 of month 7, the same day the Hijri event file below gives text to, so the month of
    // kToday shows both an event and a birthday.
    withBirthday.birth = TMisri::Raw(5, 7, 1418);
    // Declared outside the cases, because the third case captures it by reference.
    TfrmEvents events;
    const std::string hijriEvents = EventFileWith(HijriEventKey(7, 5), "Hijri event");
    const std::string gregorianEvents = EventFileWith(GregorianEventKey(12, 5), "Gregorian event");
    const struct {
        const char* name;
        bool gregorianEvents;
        std::function<void()> show;
        // The exact messages expected. An empty list means an unreadable contact file is not told
        // at all.
        std::vector<AnsiString> told;
        const char* kept;  // the list that keeps what it showed
    } cases[] = {
        {"events.dat",
         false,
         [&] { form->CalendarPane()->ShowHijriMonth(kToday); },
         {"Cannot open events.dat file"},
         "grdHijriEvents"},
        {"gevents.dat",
         true,
         [&] { form->CalendarPane()->ShowGregorianMonth(Date()); },
         {"Cannot open gevents.dat file"},
         "grdHijriEvents"},
        {"events.dat",
         false,
         [&] {
             // Cancels the event editor so that Execute returns once it has read the file.
             responder->QueueForm([](TForm&) { return mrCancel; });
             events.Execute(false);
         },
         {"Error opening events.dat file"},
         nullptr},
        {"contact.dat",
         false,
         [&] { form->CalendarPane()->ShowHijriMonth(kToday); },
         {},
         "grdBirth"},
    };
    for (const Unreadable kind : {Unreadable::Folder, Unreadable::WithoutReadPermission,
                                  Unreadable::Device, Unreadable::Fifo}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " unreadable as " +
                         std::to_string(static_cast<int>(kind)));
            // Chooses the event file the calendar pane reads, so the Gregorian case really reads
            // gevents.dat.
            Find<QRadioButton>(c.gregorianEvents ? "rdbEnglishEvents" : "rdbHijriEvents")
                ->setChecked(true);
            // All three files are rewritten good each time, because the previous case removed the
            // one it made unreadable.
            WriteFile("events.dat", hijriEvents);
            WriteFile("gevents.dat", gregorianEvents);
            WriteFile("contact.dat", FileOf({withBirthday}));
            c.show();
            // The event editor case keeps no list, so `shown` is empty and only the messages are
            // compared.
            const TStringGrid* list = c.kept ? Find<TStringGrid>(c.kept) : nullptr;
            const std::string shown = list ? list->Cell(1, 0) + "|" + list->Cell(2, 0) : "";
            // The first showing must fill cell (1, 0). Otherwise comparing it after the failure
            // would prove nothing.
            EXPECT_FALSE(list && list->Cell(1, 0).empty());
            // Cleared so that Texts() holds only what the second showing tells.
            responder->Clear();

            // Where this kind cannot be made here, whatever is left under the name is removed and
            // the case skipped.
            if (!MakeUnreadable(c.name, kind)) {
                QFile::remove(QString::fromStdString(c.name));
                continue;
            }
            c.show();
            EXPECT_EQ(responder->Texts(), c.told);
            if (list) {
                // After the failed read, the list still shows what it showed from the good file.
                EXPECT_EQ(list->Cell(1, 0) + "|" + list->Cell(2, 0), shown);
            }
            // The folder needs rmdir and every other kind needs remove; each call fails without
            // effect on the kinds it does not fit.
            QDir().rmdir(QString::fromStdString(c.name));
            QFile::remove(QString::fromStdString(c.name));
        }
    }
}

}  // namespace
