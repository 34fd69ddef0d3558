/*
 * Exercises the contact editor dialog, frmNewContact, against the real contact file in a settings
 * sandbox. It covers title lists per mode, box lengths, name checks, date boxes filled through the
 * date picker and checked on leaving, and how adding, editing, cancelling and failed writes change
 * the file. A script queued on the responder drives each dialog: it runs when the next modal form
 * opens and returns that form's modal result. A nested dialog such as the picker takes the next
 * queued script in turn. Records are read back through ReadAllContacts or as raw bytes at the
 * layout's offsets.
 */
#include "calendar/widgets/PickDate.h"
#include "diary/contacts/NContact.h"
#include "diary/contacts/records/ContactFile.h"
#include "tests/diary/contacts/records/ContactFixture.h"
#include "tests/support/GridClicks.h"
#include "tests/support/PublishedForm.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/WriteDoubles.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The editor shows this text for a date box it cannot read, and the tests compare it word for
// word, spelling included.
const char* const kDateError = "In valid date specified. Check the spelling or click the date "
                               "button to select correct date.";

// A birth of Raw(30, 9, 1418) shows as "30 Ramadan" in the editor, which the in-place edit test
// relies on.
TContactRecord Contact(std::int16_t number, const char* first, const char* last) {
    TContactRecord r;
    r.number = number;
    r.title = "Dr.";
    r.firstName = first;
    r.lastName = last;
    r.address1 = "12 Crescent Road";
    r.city = "Springfield";
    r.zip = "62704";
    r.email = "amina@example.org";
    r.birth = TMisri::Raw(30, 9, 1418);
    r.anniversary = NoContactDate();
    return r;
}

class ContactEditorTest : public SettingsSandbox {
protected:
    void SetUp() override {
        SettingsSandbox::SetUp();
        // The picker is made before the editor and reset after it, since the editor's date buttons
        // open it.
        picker.make();
        form.make();
    }
    void TearDown() override {
        form.reset();
        picker.reset();
        SettingsSandbox::TearDown();
    }

    QLineEdit* Edit(const char* name) const {
        QLineEdit* edit = form->findChild<QLineEdit*>(name);
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
    QComboBox* Title() const { return form->findChild<QComboBox*>("cmbTitle"); }
    void Click(const char* button) const { form->findChild<QAbstractButton*>(button)->click(); }
    // Runs the editor with a script that fills it and returns the script's result.
    int Run(bool edit, std::int16_t number, std::function<int(TForm&)> script) {
        // The script must be queued before Execute, because Execute shows the form modally and
        // returns only after the script has closed it.
        responder->QueueForm(std::move(script));
        return form->Execute(edit, number);
    }
    static std::vector<TContactRecord> Records() {
        auto records = ReadAllContacts();
        // A missing or unreadable file counts as no records.
        return records ? *records : std::vector<TContactRecord>{};
    }
    static std::vector<std::string> Items(const QComboBox* combo) {
        std::vector<std::string> items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(FromQString(combo->itemText(i)));
        return items;
    }
    // The picker, when it opens, goes one month on from where it starts and
    // picks the day; day 0 closes it without a pick.
    void QueuePick(int monthsOn, int day) {
        // The picker is stepped with btnNextMonth monthsOn times before a day is chosen.
        responder->QueueForm([monthsOn, day](TForm& f) {
            for (int i = 0; i < monthsOn; ++i)
                f.findChild<QToolButton*>("btnNextMonth")->click();
            TStringGrid* grid = f.findChild<TStringGrid*>("grdMain");
            // Rows 1 to 6 hold the days and row 0 is skipped; a cell is clicked when its trimmed
            // text equals the day. Day 0 never enters the loop, so the picker closes without a
            // pick.
            for (int r = 1; r <= 6 && day > 0; ++r)
                for (int c = 0; c < 7; ++c)
                    if (Trim(grid->Cell(c, r)) == IntToStr(day))
                        ClickCell(grid, c, r);
            return f.ModalResult();
        });
    }
    void Ok() const { Click("btnOk"); }

    PublishedForm<TfrmPickDate> picker{frmPickDate};
    PublishedForm<TfrmNewContact> form{frmNewContact};
};

TEST_F(ContactEditorTest, TitleListPerModeKeepsTheTypedTitle) {
    struct Case {
        int mode;
        std::vector<std::string> items;
    } const cases[] = {
        {1, {"Mr.", "Mrs.", "Miss", "Dr."}},
        {0, {"BhaiSaab", "Sheikh", "Mulla"}},
        {1, {"Mr.", "Mrs.", "Miss", "Dr."}},
    };
    for (const Case& c : cases) {
        // The mode is set before FormActivate because activation refills the title list: mode 1
        // gives four titles, 0 gives three others, and going back to 1 restores the first list.
        generalMode = c.mode;
        // Text typed before activation must survive the refill of the list.
        Title()->setEditText("Prof.");
        form->FormActivate();
        EXPECT_EQ(Items(Title()), c.items) << c.mode;
        EXPECT_EQ(Title()->currentText(), "Prof.");
    }
    // Any title of up to 9 characters can be typed.
    Title()->setEditText("");
    // Unlike setEditText, insert goes through the box's length limit, so 18 characters are cut to
    // the 9 of "Professor".
    Title()->lineEdit()->insert("Professor Emeritus");
    EXPECT_EQ(Title()->currentText(), "Professor");
}

TEST_F(ContactEditorTest, BoxesAreLimitedToTheirFields) {
    struct Case {
        const char* box;
        int length;
    } const cases[] = {
        {"txtFName", 24}, {"txtLName", 24},  {"txtAddress1", 24}, {"txtAddress2", 24},
        {"txtCity", 19},  {"txtState", 14},  {"txtZip", 9},       {"txtCountry", 14},
        {"txtPhone", 19}, {"txtWPhone", 19}, {"txtFax", 19},      {"txtBeeper", 19},
        {"txtEMail", 69}, {"txtWeb", 74},
    };
    const std::string longText(100, 'w');
    for (const Case& c : cases) {
        QLineEdit* edit = Edit(c.box);
        edit->clear();
        edit->insert(QString::fromStdString(longText));
        EXPECT_EQ(edit->text().size(), c.length) << c.box;
    }
    // Only what the record file's code page holds.
    Edit("txtFName")->clear();
    // Text outside the record file's code page is refused whole, leaving the box empty.
    Edit("txtFName")->insert(QString::fromUtf8("\xe2\x9c\x93"));
    EXPECT_EQ(Edit("txtFName")->text(), "");
}

TEST_F(ContactEditorTest, BlankNamesAreRefusedInOrder) {
    struct Case {
        const char* first;
        const char* last;
        const char* message;  // none: saved
        const char* focus;
    } const cases[] = {
        {"", "", "Please provide First Name", "txtFName"},
        {"   ", "Rahman", "Please provide First Name", "txtFName"},
        {"Amina", "", "Please provide Last Name", "txtLName"},
        {"Amina", "  ", "Please provide Last Name", "txtLName"},
        {"Amina", "Rahman", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        responder->Clear();
        // A refused save keeps the dialog open with mrNone and focus on the offending box, so the
        // script itself returns mrCancel to close it.
        const int result = Run(false, 0, [&](TForm& f) -> int {
            Edit("txtFName")->setText(c.first);
            Edit("txtLName")->setText(c.last);
            Ok();
            if (c.message) {
                EXPECT_EQ(f.ModalResult(), mrNone) << c.first << "|" << c.last;
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(f.focusWidget(), Edit(c.focus)) << c.first << "|" << c.last;
                return mrCancel;
            }
            return f.ModalResult();
        });
        // Execute returns 1 whenever the dialog was shown, saved or cancelled; only the file tells
        // the two apart.
        EXPECT_EQ(result, 1);
        if (c.message) {
            ASSERT_EQ(responder->Boxes().size(), 1u);
            EXPECT_EQ(responder->Boxes()[0].caption, "Error");
            EXPECT_EQ(responder->Boxes()[0].text, c.message);
            // No refused case creates the file, so after the loop the file holds only the saved
            // case's record, numbered 1.
            EXPECT_FALSE(FileExists(ContactFileName));
        } else {
            EXPECT_TRUE(responder->Boxes().empty());
        }
    }
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].firstName, "Amina");
    EXPECT_EQ(records[0].number, 1);
}

TEST_F(ContactEditorTest, AddModeStartsEmptyAndSavesEveryBox) {
    // Left over from an earlier edit.
    WriteFile(ContactFileName, FileOf({Contact(1, "Zaid", "Ali")}));
    // Loading record 1 into the editor first lets the next run check that add mode clears what the
    // edit left in the boxes.
    Run(true, 1, [](TForm& f) { return f.ModalResult(); });

    Run(false, 0, [&](TForm& f) {
        // The window title is "New Contact" in both modes.
        EXPECT_EQ(f.windowTitle(), "New Contact");
        for (QLineEdit* edit : f.findChildren<QLineEdit*>())
            EXPECT_EQ(edit->text(), "") << edit->objectName().toStdString();
        EXPECT_EQ(Title()->currentText(), "");
        Title()->setEditText("Sheikh");
        const char* const boxes[] = {"txtFName", "txtLName",  "txtAddress1", "txtAddress2",
                                     "txtCity",  "txtState",  "txtZip",      "txtCountry",
                                     "txtPhone", "txtWPhone", "txtFax",      "txtBeeper",
                                     "txtEMail", "txtWeb"};
        for (const char* box : boxes)
            Edit(box)->setText(QString::fromLatin1(box + 3));
        Edit("txtCity")->setText(" Spaced ");
        Ok();
        return f.ModalResult();
    });
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    const TContactRecord& r = records[1];
    // Number 2 follows the one record already in the file.
    EXPECT_EQ(r.number, 2);
    EXPECT_EQ(r.deleted, 0);
    EXPECT_EQ(r.title, "Sheikh");
    EXPECT_EQ(r.firstName, "FName");
    EXPECT_EQ(r.lastName, "LName");
    EXPECT_EQ(r.address1, "Address1");
    EXPECT_EQ(r.address2, "Address2");
    EXPECT_EQ(r.city, " Spaced ");  // as typed, untrimmed
    EXPECT_EQ(r.state, "State");
    EXPECT_EQ(r.zip, "Zip");
    EXPECT_EQ(r.country, "Country");
    EXPECT_EQ(r.homePhone, "Phone");
    EXPECT_EQ(r.workPhone, "WPhone");
    EXPECT_EQ(r.fax, "Fax");
    EXPECT_EQ(r.beeper, "Beeper");
    EXPECT_EQ(r.email, "EMail");
    EXPECT_EQ(r.web, "Web");
}

TEST_F(ContactEditorTest, EmptyDatesStoreNoDateAndShowEmpty) {
    Run(false, 0, [&](TForm& f) {
        Edit("txtFName")->setText("Amina");
        Edit("txtLName")->setText("Rahman");
        Ok();
        return f.ModalResult();
    });
    const std::string bytes = ReadFile(ContactFileName);
    ASSERT_EQ(bytes.size(), 428u);
    // Reads the little-endian 32-bit value at a byte offset of the single record.
    const auto at = [&](std::size_t offset) {
        std::int32_t v = 0;
        std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    };
    // Month, year, day of both dates.
    EXPECT_EQ((std::vector<int>{at(400), at(404), at(408)}), (std::vector<int>{1, 4000, 1}));
    EXPECT_EQ((std::vector<int>{at(412), at(416), at(420)}), (std::vector<int>{1, 4000, 1}));

    // Read back into the editor, the no-date value shows as empty boxes, not as a date in year
    // 4000.
    Run(true, 1, [&](TForm& f) {
        EXPECT_EQ(Edit("txtBirth")->text(), "");
        EXPECT_EQ(Edit("txtAnniversary")->text(), "");
        EXPECT_EQ(Edit("txtFName")->text(), "Amina");
        return f.ModalResult();
    });
}

TEST_F(ContactEditorTest, DateButtonsPickDayAndMonth) {
    struct Case {
        const char* button;
        const char* box;
        const char* start;  // the box's text before
        int monthsOn;
        int day;  // 0: closed without a pick
        const char* shown;
    } const cases[] = {
        {"btnBirth", "txtBirth", "", 1, 5, "5 Safar"},
        {"btnBirth", "txtBirth", "", 0, 0, "1 Moharram"},
        {"btnAnniversary", "txtAnniversary", "", 0, 0, "1 Moharram"},
        {"btnAnniversary", "txtAnniversary", "30 Ramadan", 0, 0, "30 Ramadan"},
        {"btnAnniversary", "txtAnniversary", "30 Ramadan", 2, 12, "12 Zilqaad"},
    };
    // All cases share one editor, so each case sets its box's starting text itself.
    for (const Case& c : cases) {
        Edit(c.box)->setText(c.start);
        QueuePick(c.monthsOn, c.day);
        Click(c.button);
        EXPECT_EQ(Edit(c.box)->text(), c.shown) << c.box << "|" << c.start;
    }
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(ContactEditorTest, PickedBirthDateIsStoredWithYear1418) {
    // The editor's script is queued before the picker's, because the editor opens first and the
    // picker opens from inside it when btnBirth is clicked.
    responder->QueueForm([&](TForm& f) {
        Edit("txtFName")->setText("Amina");
        Edit("txtLName")->setText("Rahman");
        Click("btnBirth");
        EXPECT_EQ(Edit("txtBirth")->text(), "5 Safar");
        Ok();
        return f.ModalResult();
    });
    QueuePick(1, 5);
    form->Execute(false, 0);
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    // The pick supplies the day and month, and the year is stored as 1418, the same form DayMonth
    // in ContactFixture builds.
    EXPECT_EQ(records[0].birth.Month(), 2);
    EXPECT_EQ(records[0].birth.Day(), 5);
    EXPECT_EQ(records[0].birth.Year(), 1418);
    EXPECT_EQ(records[0].anniversary, NoContactDate());
}

TEST_F(ContactEditorTest, LeavingADateBoxChecksItsText) {
    struct Case {
        const char* text;
        bool refused;
    } const cases[] = {
        {"", false},        {"   ", false},    {"5 Safar", false}, {"30 Zil-Haj", false},
        {"5 Saffar", true}, {"Safar 5", true}, {"31 Safar", true}, {"5 safar", true},
    };
    for (const Case& c : cases) {
        responder->Clear();
        Edit("txtBirth")->setText(c.text);
        // Focus is moved away first, so an accepted text leaves it on txtFName while a refusal
        // pulls it back.
        Edit("txtFName")->setFocus();
        // The exit handlers are called directly here; MovingTheFocusOnChecksTheDateBox covers the
        // path through real focus changes.
        form->txtBirthExit();
        Edit("txtAnniversary")->setText(c.text);
        form->txtAnniversaryExit();
        if (c.refused) {
            EXPECT_EQ(responder->Texts(), (std::vector<AnsiString>{kDateError, kDateError}))
                << c.text;
            // Each refusal shows its own message and takes the focus, so after both the
            // anniversary box, refused last, holds it.
            EXPECT_EQ(form->focusWidget(), Edit("txtAnniversary")) << c.text;
        } else {
            EXPECT_TRUE(responder->Boxes().empty()) << c.text;
            EXPECT_EQ(form->focusWidget(), Edit("txtFName")) << c.text;
        }
    }
}

TEST_F(ContactEditorTest, EditRewritesTheRecordInPlace) {
    TContactRecord second = Contact(2, "Hatim", "Zaki");
    second.deleted = 7;  // carried as read
    WriteFile(ContactFileName,
              FileOf({Contact(1, "Zaid", "Ali"), second, Contact(3, "Yusuf", "Qadir")}));
    const std::string before = ReadFile(ContactFileName);

    const int result = Run(true, 2, [&](TForm& f) {
        EXPECT_EQ(f.windowTitle(), "New Contact");
        EXPECT_EQ(Title()->currentText(), "Dr.");
        EXPECT_EQ(Edit("txtLName")->text(), "Zaki");
        // The birth Raw(30, 9, 1418) shows as "30 Ramadan", and the no-date anniversary shows as
        // empty.
        EXPECT_EQ(Edit("txtBirth")->text(), "30 Ramadan");
        EXPECT_EQ(Edit("txtAnniversary")->text(), "");
        Edit("txtLName")->setText("Zakiuddin");
        Ok();
        return f.ModalResult();
    });
    EXPECT_EQ(result, 1);
    const std::string after = ReadFile(ContactFileName);
    ASSERT_EQ(after.size(), before.size());
    // Only the second record's bytes, 428 to 855, may change, and the untouched birth text is
    // stored back as the same date.
    EXPECT_EQ(after.substr(0, 428), before.substr(0, 428));
    EXPECT_EQ(after.substr(856), before.substr(856));
    const auto records = Records();
    EXPECT_EQ(records[1].lastName, "Zakiuddin");
    EXPECT_EQ(records[1].number, 2);
    EXPECT_EQ(records[1].deleted, 7);
    EXPECT_EQ(records[1].birth, TMisri::Raw(30, 9, 1418));
    EXPECT_EQ(records[1].anniversary, NoContactDate());
}

TEST_F(ContactEditorTest, CancelAndAddMoreWriteNothing) {
    // Add mode: no file comes into being.
    Run(false, 0, [&](TForm& f) {
        Edit("txtFName")->setText("Amina");
        Edit("txtLName")->setText("Rahman");
        Click("Button2");  // "&Add More" neither saves nor closes
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_TRUE(f.isVisible());
        // Button1 closes the dialog without saving, and in add mode the file is not even created.
        Click("Button1");
        return f.ModalResult();
    });
    EXPECT_FALSE(FileExists(ContactFileName));

    // Edit mode: the record stays as it was.
    WriteFile(ContactFileName, FileOf({Contact(1, "Zaid", "Ali")}));
    const std::string before = ReadFile(ContactFileName);
    Run(true, 1, [&](TForm& f) {
        EXPECT_EQ(f.windowTitle(), "New Contact");
        Edit("txtLName")->setText("Changed");
        Click("Button1");
        return f.ModalResult();
    });
    // The changed box is discarded on cancel, so the file is byte for byte as before.
    EXPECT_EQ(ReadFile(ContactFileName), before);
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(ContactEditorTest, EditWithoutTheFileOrTheRecordOpensNoDialog) {
    // Execute returns 0 when no dialog opens; a missing file gives the open error and is not
    // created.
    EXPECT_EQ(form->Execute(true, 1), 0);
    EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Unable to open file 'contact.dat'"});
    EXPECT_FALSE(FileExists(ContactFileName));

    responder->Clear();
    WriteFile(ContactFileName, FileOf({Contact(1, "Zaid", "Ali")}));
    // A record number past the file's end also opens no dialog, and the file keeps its one record.
    EXPECT_EQ(form->Execute(true, 2), 0);
    EXPECT_EQ(ReadFile(ContactFileName).size(), 428u);
    EXPECT_EQ(responder->ModalCount(), 0);
}

TEST_F(ContactEditorTest, FormLayout) {
    EXPECT_EQ(form->size(), QSize(451, 424));
    const QLabel* heading = form->findChild<QLabel*>("Panel1");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), "   New Contact");
    const char* const hints[][2] = {
        {"txtFName", "First name"},
        {"txtBirth", "Select the birth date"},
        {"txtZip", "Postal code"},
        {"txtEMail", "E- Mail address"},
    };
    for (const auto& hint : hints)
        EXPECT_EQ(Edit(hint[0])->toolTip(), hint[1]);
    // The date boxes are read-only, so their text comes from the date buttons or from the program.
    EXPECT_TRUE(Edit("txtBirth")->isReadOnly());
    EXPECT_TRUE(Edit("txtAnniversary")->isReadOnly());
    EXPECT_EQ(Title()->toolTip(), "Select a title");
    EXPECT_TRUE(Title()->isEditable());
}

TEST_F(ContactEditorTest, MovingTheFocusOnChecksTheDateBox) {
    Run(false, 0, [&](TForm& f) -> int {
        // The window is activated and events processed first, since Qt delivers focus changes
        // between widgets only in the active window; without that, the tab would not leave the
        // birth box.
        f.activateWindow();
        QApplication::processEvents();
        EXPECT_TRUE(f.isActiveWindow());
        Edit("txtBirth")->setFocus(Qt::TabFocusReason);
        Edit("txtBirth")->setText("5 Saffar");
        // Tabbing out of the birth box with a misspelt month shows one error and puts focus back
        // into that box.
        Edit("txtAnniversary")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{kDateError});
        EXPECT_EQ(f.focusWidget(), Edit("txtBirth"));
        return mrCancel;
    });
}

// A contact that cannot be written (a full disk), edited or added, leaves
// the file's records whole, and the user is told.
TEST_F(ContactEditorTest, AContactThatCannotBeWrittenLeavesTheRecordsWhole) {
    WriteFile(ContactFileName, FileOf({Contact(1, "Zaid", "Ali"), Contact(2, "Amina", "Khan")}));
    const std::string before = ReadFile(ContactFileName);
    // Both an edit of record 1 and an add are tried on the same two-record file, and each is
    // compared with the bytes from before.
    for (const bool edit : {true, false}) {
        SCOPED_TRACE(edit ? "edited" : "added");
        responder->Clear();
        {
            // While failing is alive, the write call it names is made to fail; Failed confirms
            // that the failure happened during the save.
            const FailingWrites failing(WriteCall::Write, 1);
            Run(edit, 1, [&](TForm& f) {
                Edit("txtFName")->setText("Zaynab");
                Edit("txtLName")->setText("Qureshi");
                Ok();
                return f.ModalResult();
            });
            EXPECT_TRUE(failing.Failed());
        }
        // Neither mode leaves a partly written record: the file matches its earlier bytes, and the
        // user gets a single message.
        EXPECT_EQ(ReadFile(ContactFileName), before);
        EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Cannot write contact.dat"});
    }
}

}  // namespace
