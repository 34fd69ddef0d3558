/*
 * Drives the calendar event editor dialog through its widgets, as a user would, and checks the day
 * records it reads from and writes to gevents.dat in Gregorian mode and events.dat in Hijri mode.
 * Helpers build those files by hand as runs of fixed-size slots, so a test can compare any slot,
 * and the bytes around it, after the dialog closes. The fixture makes a fresh form per case and
 * finds its controls by object name. Run queues the test steps with the sandbox responder and then
 * executes the dialog. Focus entries, list choices and key events go through Qt, so the form's own
 * handlers decide when a day is loaded or saved, and any error text or message box it raises is
 * read back from the responder.
 */
#include "diary/calendar/calEvent.h"
#include "tests/support/Sandbox.h"

#include "calendar/Misri.h"
#include "diary/calendar/records/EventFile.h"
#include "tests/support/FindChild.h"
#include "tests/support/WriteDoubles.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using Texts = std::array<std::string, 4>;

// One 602-byte day record laid out by hand: the key as little-endian int16,
// then each text NUL-ended in its 150 bytes, zeros after.
std::string Slot(int key, const Texts& texts) {
    // The zero fill gives each text its terminating NUL and its padding, so a text must stay under
    // 150 bytes to keep that NUL.
    std::string bytes(EventRecordSize, '\0');
    // Key 366 (0x016E), for example, becomes byte 0x6E and then byte 0x01.
    bytes[0] = static_cast<char>(key & 0xFF);
    bytes[1] = static_cast<char>((key >> 8) & 0xFF);
    for (std::size_t i = 0; i < texts.size(); ++i)
        bytes.replace(2 + i * 150, texts[i].size(), texts[i]);
    return bytes;
}

// An event file of `slotCount` slots: the given ones filled, the others
// left as bytes that no writer would produce, so a stray write shows.
std::string EventFile(int slotCount, const std::map<int, Texts>& filled) {
    std::string bytes;
    for (int k = 0; k < slotCount; ++k) {
        const auto it = filled.find(k);
        // A map entry's key is both the slot's position and the key stored in it, so slot k starts
        // at byte k * EventRecordSize.
        bytes += it != filled.end() ? Slot(k, it->second)
                                    : Slot(0x7F7F, {"\x7F", "\x7F", "\x7F", "\x7F"});
    }
    return bytes;
}

std::string SlotOf(const std::string& file, int key) {
    // The slot index is the key itself; std::string::substr throws if the slot would start past
    // the end of the file and returns a short piece if the file ends inside it.
    return file.substr(static_cast<std::size_t>(key) * EventRecordSize, EventRecordSize);
}

class EventEditorTest : public Sandbox {
protected:
    void SetUp() override {
        Sandbox::SetUp();
        NewForm();
    }
    // A form of its own for each case of a table: the offscreen platform
    // does not activate a window again once it has been hidden.
    void NewForm() {
        // Replacing the pointer destroys the previous form, so the control pointers below are
        // fetched again from the new one.
        form = std::make_unique<TfrmEvents>();
        month = Find<QComboBox>("cmbMonth");
        day = Find<QComboBox>("cmbDay");
        ok = Find<QPushButton>("btnOk");
        // The boxes are named txtE1 to txtE4 and kept in that order, so boxes[i] corresponds to
        // text i of a record.
        for (int i = 0; i < 4; ++i)
            boxes[static_cast<std::size_t>(i)] =
                Find<QLineEdit>(QString("txtE%1").arg(i + 1).toLatin1().constData());
    }
    void TearDown() override {
        // The form is destroyed first, while everything Sandbox set up is still in place.
        form.reset();
        Sandbox::TearDown();
    }
    template <class W> W* Find(const char* name) { return FindChild<W>(form.get(), name); }

    // Runs the editor in a mode; `steps` act as the user while it is open
    // and active. Returns the editor's result.
    int Run(bool gregorian, const std::function<void(TForm&)>& steps) {
        // The callback is queued before Execute runs; gregorian and steps are captured by
        // reference and stay valid until Run returns, which is after Execute.
        responder->QueueForm([&](TForm& f) {
            // Up to 100 rounds of activating and processing events wait for the dialog to become
            // the active window, because the focus checks in the steps need an active window; the
            // check after this loop reports a timeout.
            for (int i = 0; i < 100 && QApplication::activeWindow() != &f; ++i) {
                f.activateWindow();
                QApplication::processEvents();
            }
            EXPECT_EQ(QApplication::activeWindow(), &f);
            steps(f);
            // The callback hands back the form's modal result as it stands after the steps.
            return f.ModalResult();
        });
        return form->Execute(gregorian);
    }

    // The user clicks into a control: the focus comes to it first.
    static void Enter(QWidget* w) {
        // MouseFocusReason makes the focus-in count as the user entering the control, and the
        // tests below show that an entry is when the form saves a pending change.
        w->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), w);
    }
    // A choice from a list with the mouse: the focus enters, then the item
    // is chosen.
    static void Choose(QComboBox* combo, const QString& item) {
        Enter(combo);
        const int index = combo->findText(item);
        // A missing item ends only this helper, because ASSERT returns from the void function; the
        // caller's steps go on.
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        // Qt emits activated only for choices the user makes, and setCurrentIndex alone does not
        // emit it, so it is emitted here by hand to reach the form's handler.
        emit combo->activated(index);
    }
    static void Key(QWidget* w, int key, const QString& text = {}) {
        // Press and release are both sent, so handlers for either event see a whole keystroke.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
    // Typing at the end of a box.
    static void Type(QLineEdit* box, const AnsiString& text) {
        Enter(box);
        // The cursor moves to the end with no selection, so the typed text is appended rather than
        // replacing what is there.
        box->end(false);
        for (QChar c : ToQString(text))
            Key(box, Qt::Key_unknown, QString(c));
    }
    static void Clear(QLineEdit* box) {
        Enter(box);
        // Backspace over a full selection deletes it, so the box ends empty through a key the form
        // receives.
        box->selectAll();
        Key(box, Qt::Key_Backspace);
    }
    Texts Shown() const {
        Texts t;
        for (std::size_t i = 0; i < 4; ++i)
            t[i] = FromQString(boxes[i]->text());
        return t;
    }

    std::unique_ptr<TfrmEvents> form;
    QComboBox* month = nullptr;
    QComboBox* day = nullptr;
    QPushButton* ok = nullptr;
    std::array<QLineEdit*, 4> boxes{};
};

TEST_F(EventEditorTest, TheFormAsLaidOut) {
    EXPECT_EQ(form->windowTitle(), "Calendar Events");
    EXPECT_EQ(form->size(), QSize(323, 296));
    auto* title = Find<QLabel>("pnlTitle");
    EXPECT_EQ(title->font().pixelSize(), 21);
    EXPECT_TRUE(title->font().bold());
    EXPECT_TRUE(title->font().italic());
    EXPECT_EQ(Find<QLabel>("Label3")->text(),
              "Please select a date and type the events in the boxes below. It will save your "
              "entries automatically. You can type upto 4 event of 150 characters each.");
    EXPECT_TRUE(Find<QLabel>("Label3")->wordWrap());
    EXPECT_FALSE(month->isEditable());
    EXPECT_FALSE(day->isEditable());
    for (QLineEdit* box : boxes) {
        EXPECT_EQ(box->width(), 286);
        EXPECT_EQ(box->maxLength(), 148);
        // A character outside the form's code page must be rejected; the length limit of 148 stays
        // under the 150-byte field.
        QString foreign = QStringLiteral("\u0634");  // not in the code page
        int pos = 0;
        ASSERT_NE(box->validator(), nullptr);
        EXPECT_EQ(box->validator()->validate(foreign, pos), QValidator::Invalid);
    }
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
}

TEST_F(EventEditorTest, EachModeOpensOnItsFirstMonthAndDay) {
    // Three slots are enough, because both modes open on day 1 of the first month, whose key is 1.
    WriteFile("gevents.dat", EventFile(3, {{1, {"New year", "b", "", "d"}}}));
    WriteFile("events.dat", EventFile(3, {{1, {"First of Moharram", "", "", ""}}}));

    EXPECT_EQ(Run(true,
                  [&](TForm&) {
                      EXPECT_EQ(Find<QLabel>("pnlTitle")->text(), "Gregorian Events");
                      ASSERT_EQ(month->count(), 12);
                      EXPECT_EQ(month->itemText(0), "January");
                      EXPECT_EQ(month->itemText(11), "December");
                      EXPECT_EQ(month->currentText(), "January");
                      EXPECT_EQ(day->currentText(), "1");
                      EXPECT_EQ(day->count(), 31);
                      EXPECT_EQ(Shown(), (Texts{"New year", "b", "", "d"}));
                      // Loading a day does not count as a change.
                      EXPECT_EQ(form->modified, 0);
                      ok->click();
                  }),
              mrOk);

    Run(false, [&](TForm&) {
        EXPECT_EQ(Find<QLabel>("pnlTitle")->text(), "Hijri Events");
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(FromQString(month->itemText(m - 1)), MisriMonthNames[m]);
        EXPECT_EQ(month->currentText(), "Moharram");
        EXPECT_EQ(day->currentText(), "1");
        EXPECT_EQ(Shown(), (Texts{"First of Moharram", "", "", ""}));
    });
    // Neither mode raised a message box.
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(EventEditorTest, DaysOfferedPerMonth) {
    struct Case {
        bool gregorian;
        int monthIndex;
        int days;
    };
    // Gregorian February always offers 29 days, in line with keys laid out for a leap year; the
    // Hijri rows expect 30 for the first month, 29 for the second and tenth, and 30 for the
    // eleventh and twelfth.
    const Case cases[] = {{true, 0, 31},  {true, 1, 29},  {true, 3, 30},   {true, 5, 30},
                          {true, 8, 30},  {true, 10, 30}, {true, 11, 31},  {false, 0, 30},
                          {false, 1, 29}, {false, 9, 29}, {false, 10, 30}, {false, 11, 30}};
    for (const Case& c : cases) {
        // The same form is refilled directly, without Run, because only the list contents are
        // checked.
        form->gregorian = c.gregorian;
        c.gregorian ? form->FillGregorianMonths() : form->FillHijriMonths();
        month->setCurrentIndex(c.monthIndex);
        form->FillDays();
        EXPECT_EQ(day->count(), c.days) << c.gregorian << " " << c.monthIndex;
        EXPECT_EQ(day->currentText(), "1");
        EXPECT_EQ(day->itemText(day->count() - 1), QString::number(c.days));
    }
    // With no month selected, FillDays leaves a single Error item, and LoadEvent then reports a
    // failure instead of loading.
    month->clear();  // no month selected
    form->FillDays();
    ASSERT_EQ(day->count(), 1);
    EXPECT_EQ(day->itemText(0), "Error");
    form->LoadEvent();
    EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Error filling Days combo box"});
}

// Each day loads the texts of its slot and writes back under the same
// slot, byte for byte, also where the key's bytes are a carriage return or
// an end-of-file mark and the texts hold such bytes.
TEST_F(EventEditorTest, KeysLoadAndSaveByteExactly) {
    struct Case {
        bool gregorian;
        const char* month;
        const char* day;
        int key;
    };
    // Keys count days from 1 with February given 29 days: March 1 is 31 + 29 + 1 = 61 and December
    // 31 is 366; Hijri Safar 1 is 30 + 1 = 31. Keys 13 and 26, and 269 (0x010D) and 282 (0x011A),
    // put a carriage return or an end-of-file byte into the key's low byte.
    const Case cases[] = {{true, "February", "29", 60},  {true, "March", "1", 61},
                          {true, "December", "31", 366}, {true, "January", "13", 13},
                          {true, "January", "26", 26},   {true, "September", "25", 269},
                          {true, "October", "8", 282},   {false, "Zil-Haj", "30", 355},
                          {false, "Safar", "1", 31},     {false, "Moharram", "13", 13},
                          {false, "Moharram", "26", 26}, {false, "Shawwaal", "3", 269},
                          {false, "Shawwaal", "16", 282}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.month) + " " + c.day);
        NewForm();
        const char* name = c.gregorian ? "gevents.dat" : "events.dat";
        // The texts hold a CR/LF pair, an end-of-file byte, a byte above 127 and a text of the
        // full 148 bytes.
        const Texts stored = {"line\r\nend\x1A", "caf\xE9", std::string(148, 'x'), ""};
        // 367 slots cover key 366; every other slot holds filler, so a write in the wrong place
        // changes bytes.
        const std::string before = EventFile(367, {{c.key, stored}});
        WriteFile(name, before);
        Run(c.gregorian, [&](TForm&) {
            Choose(month, c.month);
            Choose(day, c.day);
            EXPECT_EQ(Shown(), stored);
            // Typing into the empty fourth box makes the day modified, and entering OK then saves
            // it.
            Type(boxes[3], "\xE9!");
            Enter(ok);
        });
        const std::string after = ReadFile(name);
        ASSERT_EQ(after.size(), before.size());
        Texts expected = stored;
        expected[3] = "\xE9!";
        EXPECT_EQ(SlotOf(after, c.key), Slot(c.key, expected));
        // The bytes before and after the slot must be unchanged and the size must be equal, so the
        // save overwrites exactly one record in place.
        EXPECT_EQ(after.substr(0, c.key * EventRecordSize),
                  before.substr(0, c.key * EventRecordSize));
        EXPECT_EQ(after.substr((c.key + 1) * EventRecordSize),
                  before.substr((c.key + 1) * EventRecordSize));
    }
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(EventEditorTest, MovingOnSavesTheTypedDayBeforeTheNextLoads) {
    // Hijri Moharram 1 and 2 are slots 1 and 2, and Safar 1 is slot 31.
    const std::string before = EventFile(
        40, {{1, {"one", "", "", ""}}, {2, {"two", "", "", ""}}, {31, {"safar", "", "", ""}}});
    WriteFile("events.dat", before);
    Run(false, [&](TForm&) {
        Type(boxes[1], "typed");
        EXPECT_EQ(form->modified, 1);
        // Choose enters the day list first, which saves day 1, and only then loads day 2; that
        // order is why the file already holds "typed" here.
        Choose(day, "2");
        EXPECT_EQ(Shown(), (Texts{"two", "", "", ""}));
        EXPECT_EQ(SlotOf(ReadFile("events.dat"), 1), Slot(1, {"one", "typed", "", ""}));
        EXPECT_EQ(form->modified, 0);

        // A new month: saved on entering the month list, then day 1 of Safar.
        Type(boxes[0], "!");
        // Entering the month list saves day 2 as "two!"; choosing Safar then resets the day to 1
        // and loads key 31.
        Choose(month, "Safar");
        EXPECT_EQ(day->currentText(), "1");
        EXPECT_EQ(day->count(), 29);
        EXPECT_EQ(Shown(), (Texts{"safar", "", "", ""}));
        EXPECT_EQ(SlotOf(ReadFile("events.dat"), 2), Slot(2, {"two!", "", "", ""}));
    });
    // Saves inside the file leave its length unchanged.
    EXPECT_EQ(ReadFile("events.dat").size(), before.size());
}

TEST_F(EventEditorTest, MovingOnWithoutTypingWritesNothing) {
    const std::string before = EventFile(40, {{1, {"one", "", "", ""}}, {2, {"two", "", "", ""}}});
    WriteFile("events.dat", before);
    Run(false, [&](TForm&) {
        Choose(day, "2");
        Enter(boxes[0]);
        Choose(month, "Safar");
        Enter(ok);
        ok->click();
    });
    // Entering lists and OK with nothing typed leaves every byte as written, filler included.
    EXPECT_EQ(ReadFile("events.dat"), before);
}

TEST_F(EventEditorTest, ClearingEveryBoxWritesFourEmptyTexts) {
    WriteFile("gevents.dat", EventFile(40, {{1, {"a1", "b2", "c3", "d4"}}}));
    Run(true, [&](TForm&) {
        for (QLineEdit* box : boxes)
            Clear(box);
        Choose(day, "2");
    });
    // Four empty texts are still written as a changed day, so the slot becomes the key followed by
    // zeros.
    EXPECT_EQ(SlotOf(ReadFile("gevents.dat"), 1), Slot(1, {"", "", "", ""}));
}

TEST_F(EventEditorTest, ASlotBeyondTheEndReadsEmptyAndLengthensTheFile) {
    // Only slots 0 and 1 exist, so December 31, key 366, lies beyond the end of the file.
    WriteFile("gevents.dat", EventFile(2, {{1, {"a", "", "", ""}}}));
    Run(true, [&](TForm&) {
        Choose(month, "December");
        Choose(day, "31");
        EXPECT_EQ(Shown(), (Texts{"", "", "", ""}));
        Type(boxes[0], "Year end");
        Enter(day);
    });
    const std::string after = ReadFile("gevents.dat");
    // Writing key 366 lengthens the file to 367 slots; the 364 slots from 2 to 365, between the
    // old end and the new record, read as zero bytes.
    ASSERT_EQ(after.size(), 367u * EventRecordSize);
    EXPECT_EQ(SlotOf(after, 366), Slot(366, {"Year end", "", "", ""}));
    EXPECT_EQ(after.substr(2 * EventRecordSize, 364u * EventRecordSize),
              std::string(364u * EventRecordSize, '\0'));
}

TEST_F(EventEditorTest, AMissingFileIsReportedAtEachLoadAndSaveAndNeverCreated) {
    struct Case {
        bool gregorian;
        const char* file;
        const char* openFailure;
        const char* writeFailure;
    };
    // The two modes' texts for a failed open for writing differ by a final period.
    const Case cases[] = {{false, "events.dat", "Error opening events.dat file",
                           "Could not open events.dat for writing."},
                          {true, "gevents.dat", "Error opening gevents.dat file",
                           "Could not open gevents.dat for writing"}};
    for (const Case& c : cases) {
        NewForm();
        responder->Clear();
        Run(c.gregorian, [&](TForm&) {
            Choose(day, "2");
            Type(boxes[0], "lost");
            Enter(month);  // tries, and keeps the change pending
            EXPECT_EQ(form->modified, 1);
            Enter(ok);  // tries again
            Choose(day, "3");
        });
        // Six reports come in order: opening for the first day, opening for day 2, a failed write
        // on entering the month list, another on entering OK, another on entering the day list,
        // and opening for day 3.
        EXPECT_EQ(responder->Texts(),
                  (std::vector<AnsiString>{c.openFailure, c.openFailure, c.writeFailure,
                                           c.writeFailure, c.writeFailure, c.openFailure}));
        for (const BoxRequest& box : responder->Boxes())
            EXPECT_EQ(box.caption, "Error");
        // None of the attempts creates the file.
        EXPECT_FALSE(FileExists(c.file));
    }
}

// The window coming back to the front hands the focus back to the control
// that had it: that is not an entry, so a failed save is not retried (and
// its error box does not come back without end).
TEST_F(EventEditorTest, RefocusOnActivationIsNoEntry) {
    Run(false, [&](TForm&) {
        // events.dat is never written in this test, so any save of the typed "x" fails with the
        // write message; clearing drops the earlier open failure.
        Type(boxes[0], "x");
        responder->Clear();
        // Focus that returns on activation or after a popup must not try to save.
        for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            QFocusEvent back(QEvent::FocusIn, reason);
            QApplication::sendEvent(day, &back);
        }
        EXPECT_TRUE(responder->Boxes().empty());
        // A tab entry does count as an entry, and the failed save is reported once.
        QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(day, &tab);
        EXPECT_EQ(responder->Texts(),
                  std::vector<AnsiString>{"Could not open events.dat for writing."});
    });
}

// Closing the dialog keeps the day being typed, however it is closed: the
// Enter key in a box presses OK with the focus left in the box, and the
// close box moves the focus nowhere.
TEST_F(EventEditorTest, ClosingSavesTheTypedDay) {
    // Each way is paired with its expected result: Enter in a box presses the default OK button,
    // and the close box gives mrCancel, yet all three ways must save.
    const std::vector<std::pair<const char*, int>> ways = {
        {"Enter in a box", mrOk}, {"OK pressed without focus", mrOk}, {"close box", mrCancel}};
    for (const auto& [how, result] : ways) {
        NewForm();
        SCOPED_TRACE(how);
        WriteFile("events.dat", EventFile(40, {{5, {"five", "", "", ""}}}));
        const std::string way = how;
        EXPECT_EQ(Run(false,
                      [&](TForm& f) {
                          Choose(day, "5");
                          Type(boxes[2], "kept");
                          if (way == "Enter in a box") {
                              Key(boxes[2], Qt::Key_Return);
                          } else if (way == "close box") {
                              f.close();
                          } else {
                              ok->click();
                          }
                          // Every way has closed the dialog by the end of the steps.
                          EXPECT_FALSE(f.isVisible());
                      }),
                  result);
        EXPECT_EQ(SlotOf(ReadFile("events.dat"), 5), Slot(5, {"five", "", "kept", ""}));
        // After the save on closing, nothing stays pending.
        EXPECT_EQ(form->modified, 0);
    }
    EXPECT_TRUE(responder->Boxes().empty());
}

// A day whose record cannot be written (a full disk) keeps its old record
// whole; the user is told, and the change stays to be saved at the next move.
TEST_F(EventEditorTest, ADayThatCannotBeWrittenKeepsItsOldRecord) {
    const struct {
        bool gregorian;
        const char* file;
        const char* failure;
    } cases[] = {{false, "events.dat", "Could not write events.dat."},
                 {true, "gevents.dat", "Could not write gevents.dat."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        NewForm();
        responder->Clear();
        const std::string before = EventFile(3, {{1, {"New year", "", "", ""}}});
        WriteFile(c.file, before);
        Run(c.gregorian, [&](TForm&) {
            Clear(boxes[0]);
            Type(boxes[0], "A day of its own");
            {
                // While the double is in scope, a write call fails; Failed() confirms that the
                // injected failure was hit.
                const FailingWrites failing(WriteCall::Write, 1);
                Enter(day);
                EXPECT_TRUE(failing.Failed());
            }
            // The failed write leaves the file byte for byte as it was, with no partly written
            // record.
            EXPECT_EQ(ReadFile(c.file), before);
            // Entering OK retries the change that is still pending, now with writes working.
            Enter(ok);
        });
        // Only the one write failure is reported.
        EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{c.failure});
        EXPECT_EQ(SlotOf(ReadFile(c.file), 1), Slot(1, {"A day of its own", "", "", ""}));
    }
}

}  // namespace
