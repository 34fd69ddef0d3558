/*
 * Tests the print wizard TfrmPrint by driving it through the sandbox's responder. Each test queues
 * a callback that runs while Execute shows the form modally. The callback finds widgets by object
 * name, changes them, and returns the form's modal result. The test then checks Execute's result
 * and the settings written back. The fixture makes a fresh form inside a settings sandbox for each
 * test, and WritePlaces must run before Execute because the wizard reads its city list when it
 * opens.
 */
#include "calendar/Projglob.h"
#include "diary/print/CalPrint.h"
#include "locations/records/LocationFile.h"
#include "platform/widgets/Colors.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/SettingsSandbox.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One city for WritePlaces, with the fields copied into a location record.
struct Place {
    const char* name;
    float longitude, latitude, zone;
};

class PrintWizardTest : public SettingsSandbox {
protected:
    // The sandbox is set up first so the form is built inside it, and TearDown destroys the form
    // before the sandbox goes.
    void SetUp() override {
        SettingsSandbox::SetUp();
        form = std::make_unique<TfrmPrint>();
    }
    void TearDown() override {
        form.reset();
        SettingsSandbox::TearDown();
    }

    // Replaces the location file with the packed records in list order, so a place's record number
    // is its position in the initializer list.
    static void WritePlaces(std::initializer_list<Place> places) {
        std::string bytes;
        for (const Place& p : places) {
            TLocationRecord rec;
            SetLocationName(rec, p.name);
            rec.longitude = p.longitude;
            rec.latitude = p.latitude;
            rec.timeZone = p.zone;
            const LocationRecordBytes b = PackLocationRecord(rec);
            bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
        }
        WriteFile(LocationFileName, bytes);
    }

    template <class W> W* Find(const char* name) { return form->findChild<W*>(name); }
    void Click(const char* name) { Find<QPushButton>(name)->click(); }
    // The form stores the name of the preview picture it shows in imgMain's "picture" property.
    QString Preview() { return Find<QLabel>("imgMain")->property("picture").toString(); }
    // Returns the first of pnlStep1 to pnlStep3 that is not hidden, or 0 if all three are hidden.
    int Step() {
        for (int i = 1; i <= 3; ++i)
            if (!Find<QFrame>(("pnlStep" + std::to_string(i)).c_str())->isHidden())
                return i;
        return 0;
    }

    std::unique_ptr<TfrmPrint> form;
};

TEST_F(PrintWizardTest, StepsForwardAndBack) {
    TPrintSettings s;
    responder->QueueForm([this](TForm& f) {
        auto* back = Find<QPushButton>("btnBack");
        auto* next = Find<QPushButton>("btnNext");
        struct Expect {
            const char* press;
            int step;
            bool back, next;
        };
        // Each row presses a button (none for the state on opening) and expects the resulting step
        // and enabled buttons. Next on step 3 and Back on step 1 leave the step unchanged; Back is
        // disabled on step 1 and Next on step 3.
        const Expect walk[] = {
            {nullptr, 1, false, true},   {"btnNext", 2, true, true}, {"btnNext", 3, true, false},
            {"btnNext", 3, true, false}, {"btnBack", 2, true, true}, {"btnBack", 1, false, true},
            {"btnBack", 1, false, true},
        };
        for (const Expect& e : walk) {
            if (e.press)
                Click(e.press);
            EXPECT_EQ(Step(), e.step) << (e.press ? e.press : "open");
            EXPECT_EQ(back->isEnabled(), e.back);
            EXPECT_EQ(next->isEnabled(), e.next);
        }
        // Leaves the wizard on step 3 before cancelling, so the second run shows that it returns
        // to step 1.
        Click("btnNext");
        Click("btnNext");
        Click("btnCancel");
        return f.ModalResult();
    });
    // Cancel makes Execute return 0.
    EXPECT_EQ(form->Execute(&s), 0);
    // Each run opens on step 1 again.
    responder->QueueForm([this](TForm& f) {
        EXPECT_EQ(Step(), 1);
        EXPECT_FALSE(Find<QPushButton>("btnBack")->isEnabled());
        return f.ModalResult();
    });
    form->Execute(&s);
}

TEST_F(PrintWizardTest, PreviewPictures) {
    // Every 4-bit key has its own picture name, but keys 4 to 7 share the names of keys 8 to 11.
    const char* const table[16] = {"ONLYDATE", "ONLYSMAL", "ONLYTIME", "NOEVENTS",
                                   "ONLYEVNT", "NOBRTTIM", "NOSMLBRT", "NOBIRTH",
                                   "ONLYEVNT", "NOBRTTIM", "NOSMLBRT", "NOBIRTH",
                                   "NOTS",     "NOTIMES",  "NOSMALL",  "PRINTALL"};
    for (int key = 0; key < 16; ++key)
        EXPECT_STREQ(TfrmPrint::PreviewPictureName(key), table[key]) << key;

    TPrintSettings s;
    s.printEvents = 0;
    responder->QueueForm([this](TForm& f) {
        // The picture of the flags it opened with, then each change.
        EXPECT_EQ(Preview(), "NOEVENTS");  // small months and prayer times
        return f.ModalResult();
    });
    // Set after the callback is queued but before Execute, so the form opens with both events and
    // birthdays off.
    s.printBirthdays = 0;
    form->Execute(&s);

    TPrintSettings all;
    responder->QueueForm([this](TForm& f) {
        EXPECT_EQ(Preview(), "PRINTALL");
        EXPECT_FALSE(Find<QLabel>("imgMain")->pixmap().isNull());
        // Each checkbox change redraws the preview at once. The sequence goes from everything down
        // to dates only, then adds birthdays back.
        Find<QCheckBox>("chkBirthdays")->setChecked(false);
        EXPECT_EQ(Preview(), "NOBIRTH");
        Find<QCheckBox>("chkEvents")->setChecked(false);
        EXPECT_EQ(Preview(), "NOEVENTS");
        Find<QCheckBox>("chkSalaat")->setChecked(false);
        EXPECT_EQ(Preview(), "ONLYSMAL");
        Find<QCheckBox>("chkSmallMonths")->setChecked(false);
        EXPECT_EQ(Preview(), "ONLYDATE");
        Find<QCheckBox>("chkBirthdays")->setChecked(true);
        EXPECT_EQ(Preview(), "ONLYEVNT");
        return f.ModalResult();
    });
    form->Execute(&all);
    EXPECT_FALSE(Find<QLabel>("Image2")->pixmap().isNull());
    EXPECT_FALSE(Find<QCheckBox>("chkAnniversaries")->isVisibleTo(form.get()));
}

TEST_F(PrintWizardTest, ColourCombos) {
    TPrintSettings s;
    // 0x123456 matches none of the 16 named colours, so the combo falls back to index 0. Finish
    // then writes clBlack back, as checked after Execute.
    s.gridColor = 0x123456;  // no name: Black
    s.eventsColor = clFuchsia;
    responder->QueueForm([this](TForm& f) {
        const auto combos = form->findChildren<TOwnerDrawCombo*>();
        EXPECT_EQ(combos.size(), 7);
        for (QComboBox* combo : combos) {
            EXPECT_EQ(combo->count(), 16);
            EXPECT_EQ(combo->itemText(0), "Black");
            EXPECT_EQ(combo->itemText(8), "Silver");
            EXPECT_EQ(combo->itemText(15), "White");
        }
        EXPECT_EQ(Find<QComboBox>("cmbGridColor")->currentIndex(), 0);
        EXPECT_EQ(Find<QComboBox>("cmbEvents")->currentText(), "Fuchsia");

        // Each item is a swatch of its colour inside a 2-pixel margin of the
        // list's own background.
        auto* combo = Find<TOwnerDrawCombo>("cmbSalaatTmFont");
        // With a 13-pixel item height, the rectangle from 26 to 39 is one item's row. Index 9 is
        // drawn in it, and its swatch is clRed, inset 2 pixels to (2,28,78,37).
        EXPECT_EQ(combo->ItemHeight(), 13);
        // Unselected items get a clWindow background and selected ones clHighlight. In both cases
        // the canvas brush is back to green after painting.
        for (TOwnerDrawState state : {0, int(odSelected)}) {
            RecordingCanvas canvas;
            canvas.Brush.Color = clGreen;
            combo->PaintItem(canvas, 9, Rect(0, 26, 80, 39), state);
            // Skips indexing ops[1] when the recorded operations are not exactly the fill and the
            // swatch.
            if (canvas.ops.size() != 2u) {
                ADD_FAILURE() << canvas.ops.size();
                continue;
            }
            EXPECT_EQ(canvas.ops[0].rect, Rect(0, 26, 80, 39));
            EXPECT_EQ(canvas.ops[0].brush.Color, state ? clHighlight : clWindow);
            EXPECT_EQ(canvas.ops[1].kind, RecordingCanvas::Op::FillRect);
            EXPECT_EQ(canvas.ops[1].rect, Rect(2, 28, 78, 37));
            EXPECT_EQ(canvas.ops[1].brush.Color, clRed);
            EXPECT_TRUE(canvas.Texts().empty());
            EXPECT_EQ(canvas.Brush.Color, clGreen);
        }
        // The open list draws the same swatches, 13 pixels apart.
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        const QRect item = list->visualRect(list->model()->index(9, 0));
        EXPECT_EQ(item.height(), 13);
        // Grabs the real popup's pixels, so the centre of item 9 shows that the view paints the
        // swatch too.
        const QImage shown = list->viewport()->grab().toImage();
        EXPECT_EQ(shown.pixelColor(item.center()), ToQColor(clRed));
        combo->hidePopup();
        Find<QComboBox>("cmbPrimaryMonth")->setCurrentIndex(4);  // Navy
        Click("btnFinish");
        return f.ModalResult();
    });
    // Finish makes Execute return 1 and writes the combos' colours into the settings.
    EXPECT_EQ(form->Execute(&s), 1);
    EXPECT_EQ(s.primaryMonthColor, clNavy);
    EXPECT_EQ(s.gridColor, clBlack);
    EXPECT_EQ(s.eventsColor, clFuchsia);
}

TEST_F(PrintWizardTest, CitiesSortedWithTheirRecordNumbers) {
    // Written as records 0, 1 and 2. The list shows them sorted by name, so Mumbai, the stored
    // "Location", is preselected on row 1.
    WritePlaces({{"Zurich, Switzerland", 8.5f, 47.4f, 1},
                 {"Amman, Jordan", 35.9f, 31.9f, 2},
                 {"Mumbai, India", 72.8f, 18.9f, 5.5f}});
    WriteSettingString("Location", "Mumbai, India");
    TPrintSettings s;
    s.month = TMisri(5, 9, 1447);
    s.salaatColor = clTeal;
    responder->QueueForm([this](TForm& f) {
        auto* list = Find<QListWidget>("lstMain");
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "Amman, Jordan");
        EXPECT_EQ(list->item(2)->text(), "Zurich, Switzerland");
        EXPECT_EQ(list->currentRow(), 1);
        for (const char* box : {"chkSalaat", "chkEvents", "chkSmallMonths", "chkBirthdays"})
            EXPECT_TRUE(Find<QCheckBox>(box)->isChecked());
        // Row 2 is Zurich, so Finish must copy record 0's coordinates and zone into s.location.
        list->setCurrentRow(2);
        Find<QCheckBox>("chkDaylight")->setChecked(false);
        Click("btnFinish");  // on step 1
        return f.ModalResult();
    });
    EXPECT_EQ(form->Execute(&s), 1);
    EXPECT_EQ(LocationName(s.location), "Zurich, Switzerland");
    EXPECT_FLOAT_EQ(s.location.longitude, 8.5f);
    EXPECT_FLOAT_EQ(s.location.timeZone, 1);
    EXPECT_EQ(s.dayLight, 0);
    EXPECT_EQ(s.printSalaat, 1);
    EXPECT_EQ(s.salaatColor, clTeal);  // the stored colour, untouched on step 1
    EXPECT_EQ(s.month, TMisri(5, 9, 1447));
    // A city was found, so no message box was shown.
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(PrintWizardTest, TheLastOfTwoDefaultNamesIsTheCity) {
    // Both Aden records carry the stored name. The wizard preselects the later one (row 1,
    // longitude 45.03) rather than the first.
    WritePlaces({{"Aden, Yemen", 45, 12.8f, 3},
                 {"Aden, Yemen", 45.03f, 12.78f, 3},
                 {"Zanzibar", 39.2f, -6.16f, 3}});
    WriteSettingString("Location", "Aden, Yemen");
    TPrintSettings s;
    responder->QueueForm([this](TForm& f) {
        EXPECT_EQ(Find<QListWidget>("lstMain")->currentRow(), 1);
        Click("btnFinish");
        return f.ModalResult();
    });
    EXPECT_EQ(form->Execute(&s), 1);
    EXPECT_FLOAT_EQ(s.location.longitude, 45.03f);  // record 1, the later one
}

TEST_F(PrintWizardTest, EachContentBoxSetsItsOwnFlag) {
    // One box at a time cleared: only its flag is 0.
    const char* const boxes[] = {"chkSalaat", "chkDaylight", "chkEvents", "chkSmallMonths",
                                 "chkBirthdays"};
    // Each pass uses fresh settings with every box checked, clears one box and finishes.
    for (const char* cleared : boxes) {
        TPrintSettings s;
        responder->QueueForm([&](TForm& f) {
            Find<QCheckBox>(cleared)->setChecked(false);
            Click("btnFinish");
            return f.ModalResult();
        });
        // With no location file, a box is shown during Finish, and this answers it.
        responder->QueueAnswer(mrOk);  // no city to read
        ASSERT_EQ(form->Execute(&s), 1);
        const std::pair<const char*, std::int32_t> flags[] = {
            {"chkSalaat", s.printSalaat},       {"chkDaylight", s.dayLight},
            {"chkEvents", s.printEvents},       {"chkSmallMonths", s.printSmallMonths},
            {"chkBirthdays", s.printBirthdays},
        };
        // Only the cleared box's flag must be 0; every other flag stays 1.
        for (const auto& [box, flag] : flags)
            EXPECT_EQ(flag, std::strcmp(box, cleared) == 0 ? 0 : 1) << cleared << ": " << box;
    }
}

// Every caption of the wizard is shown whole in the desktop's font: its
// control is wide and high enough for it, and lies inside its parent.
TEST_F(PrintWizardTest, EveryCaptionFits) {
    // The form is shown so its children have a laid-out geometry to measure.
    form->show();
    int captions = 0;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        QSize needed;
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            needed = box->sizeHint();
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            // The text and the style's margins; a button's size hint holds a
            // minimum width of its own as well.
            const int margin =
                button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            // Removes the '&' mnemonic marker, since it is not drawn as a character.
            const QString text = button->text().remove(u'&');
            needed = {button->fontMetrics().horizontalAdvance(text) + 2 * margin,
                      button->fontMetrics().height()};
        } else if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            needed = label->sizeHint();
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            needed = {group->fontMetrics().horizontalAdvance(group->title()),
                      group->fontMetrics().height()};
        } else {
            continue;
        }
        ++captions;
        const QString name = w->objectName();
        EXPECT_LE(needed.width(), w->width()) << name.toStdString();
        EXPECT_LE(needed.height(), w->height()) << name.toStdString();
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << name.toStdString();
    }
    // Requires more than 20 captions, so a search that matched no widgets cannot pass.
    EXPECT_GT(captions, 20);
    form->hide();
}

TEST_F(PrintWizardTest, WithoutAPlaceTheTableGetsAnEmptyOne) {
    // Stale location data is put in to show that Finish overwrites it.
    TPrintSettings s;
    SetLocationName(s.location, "left over");
    s.location.latitude = 10;
    responder->QueueForm([this](TForm& f) {
        // With no location file the city list is empty and its current index is -1. Finish shows
        // one box with that index and leaves an empty, zeroed location.
        Click("btnFinish");
        return f.ModalResult();
    });
    EXPECT_EQ(form->Execute(&s), 1);
    EXPECT_EQ(LocationName(s.location), "");
    EXPECT_EQ(s.location.latitude, 0);
    ASSERT_EQ(responder->Boxes().size(), 1u);
    EXPECT_EQ(responder->Boxes()[0].text, "List index out of bounds (-1)");
}

TEST_F(PrintWizardTest, CancelLeavesTheSettings) {
    TPrintSettings s;
    s.printEvents = 0;
    responder->QueueForm([this](TForm& f) {
        Find<QCheckBox>("chkEvents")->setChecked(true);
        Click("btnCancel");
        return f.ModalResult();
    });
    // Cancel returns 0, and the checkbox change is not copied back, so printEvents keeps its 0.
    EXPECT_EQ(form->Execute(&s), 0);
    EXPECT_EQ(s.printEvents, 0);
}

}  // namespace
