// Every form and dialog of the diary, as the user sees it filled: each text
// reads on a dark desktop as on the light one the forms were designed on,
// and each caption shows whole in the fonts the forms are made with. The
// location forms and the date picker are the alarm's too.
#include "calendar/Projglob.h"
#include "calendar/widgets/PickDate.h"
#include "diary/About.h"
#include "diary/DISPMSG.h"
#include "diary/MainForm.h"
#include "diary/Splash.h"
#include "diary/calendar/calEvent.h"
#include "diary/calendar/records/EventFile.h"
#include "diary/contacts/NContact.h"
#include "diary/contacts/records/ContactFile.h"
#include "diary/print/CalPrint.h"
#include "diary/todo/TaskInfo.h"
#include "diary/todo/Tasks.h"
#include "locations/Location.h"
#include "locations/NewLoc.h"
#include "locations/Qibla.h"
#include "locations/Salaat.h"
#include "locations/expOpt.h"
#include "platform/widgets/QtBoxes.h"
#include "tests/diary/MainWindowSandbox.h"
#include "tests/diary/calendar/records/EventFixture.h"
#include "tests/diary/contacts/records/ContactFixture.h"
#include "tests/diary/todo/records/TaskFixture.h"
#include "tests/locations/records/PlaceFixture.h"
#include "tests/support/Contrast.h"
#include "tests/support/FindChild.h"
#include "tests/support/Fonts.h"
#include "tests/support/FormTexts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// What a case does with its form in each state it brings it to: the form,
// and the texts the form draws itself, where no control shows them.
using Look = std::function<void(QWidget* form, const std::vector<ShownText>& drawn)>;

// Fills the sandbox with a place list, events, a contact, tasks and a start-up message, so that
// every form opens with content to show.
class EveryFormTest : public MainWindowSandbox {
protected:
    void SetUp() override {
        MainWindowSandbox::SetUp();
        // Two places, with Karachi chosen through the setting, so the location and prayer forms
        // open on a known place.
        WriteFile(LocationFileName, FileOf({Place("Karachi", 67.03f, 24.87f, 5),
                                            Place("New York", -74.0f, 40.7f, -5)}));
        WriteSettingString("Location", "Karachi");
        // One Hijri event on day 2 of month 7, and an empty Gregorian file of 366 slots.
        WriteFile(HijriEventFileName,
                  EventFileBytes({{HijriEventKey(7, 2), {"Day of the test"}}}, 355));
        WriteFile(GregorianEventFileName, EventFileBytes({}, 366));
        WriteFile(ContactFileName, FileOf({Contact("Amina", "Rahman", DayMonth(2, 7))}));
        // One task due today, one late with priority 3, and one completed, so each way a task row
        // is coloured appears.
        TTaskRecord late = Task(1, "Late task", TMisri(1, 7, 1448)), done = Task(2, "Done", kToday);
        late.priority = 3;
        done.completed = 1;
        WriteFile(TaskFileName, FileOf({Task(0, "Due today", kToday), late, done}));
        // Lines end in CRLF, as the start-up message form reads them.
        WriteFile("msg.dat", "Welcome to the diary.\r\nA second line.\r\n");
    }

    // Delivers posted events and then processes pending ones, so layout and painting finish before
    // anything is measured.
    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Runs the modal form that `open` opens and looks at it as it shows.
    void InModal(const std::function<void()>& open, const Look& look,
                 const std::vector<ShownText>& drawn = {}) {
        // Counting modal runs before and after shows that the queued answer really met a form
        // opened by `open`.
        const int opened = responder->ModalCount();
        // Runs inside `open()`, while `look` and `drawn` are still in scope. It returns mrCancel,
        // so no form saves anything.
        responder->QueueForm([&](TForm& f) {
            f.show();
            Settle();
            look(&f, drawn);
            return mrCancel;
        });
        open();
        ASSERT_EQ(responder->ModalCount(), opened + 1);
    }

    // The four letters of the qibla compass, where the form draws them.
    static std::vector<ShownText> CompassLetters(const QWidget* qibla) {
        // Each letter is placed relative to the centre: E 90 right, W 100 left, S 90 down, N 100
        // up. The -4 and -5 shifts move the box onto the glyph. On a 300 by 300 form, E sits at
        // (240, 145).
        const int cx = qibla->width() / 2, cy = qibla->height() / 2;
        const QFontMetrics m(qibla->font());
        const auto letter = [&](const char* l, int x, int y) {
            return ShownText{std::string("compass ") + l,
                             QRect(x, y, m.horizontalAdvance(QLatin1String(l)), m.height())};
        };
        return {letter("E", cx + 90, cy - 5), letter("W", cx - 100, cy - 5),
                letter("S", cx - 4, cy + 90), letter("N", cx - 4, cy - 100)};
    }

    // One form under test. `show` brings the form to each state it has and calls the Look once per
    // state.
    struct Case {
        const char* form;
        std::function<void(EveryFormTest&, const Look&)> show;
    };
    static std::vector<Case> Cases() {
        return {
            {"main window",
             [](EveryFormTest& t, const Look& look) {
                 // A fresh main window, looked at once for each of its four panes after settling.
                 t.form.make();
                 t.form->show();
                 for (const int pane : {0, 1, 2, 3}) {
                     t.form->ShowPane(pane);
                     Settle();
                     look(t.form.get(), {});
                 }
             }},
            {"event editor",
             [](EveryFormTest& t, const Look& look) {
                 TfrmEvents events;
                 t.InModal([&] { events.Execute(false); }, look);
             }},
            {"date picker",
             [](EveryFormTest& t, const Look& look) {
                 TfrmPickDate picker;
                 t.InModal([&] { picker.Execute(kToday, 300, 300); }, look);
             }},
            {"task dialog",
             [](EveryFormTest& t, const Look& look) {
                 TfrmTask dialog;
                 TTaskRecord task = Task(0, "Due today", kToday);
                 task.priority = 2;
                 t.InModal([&] { dialog.Execute(&task); }, look);
             }},
            {"about box",
             [](EveryFormTest& t, const Look& look) {
                 TAboutBox about;
                 t.InModal([&] { about.ShowModal(); }, look);
             }},
            {"contact editor",
             [](EveryFormTest& t, const Look& look) {
                 TfrmNewContact editor;
                 t.InModal([&] { editor.Execute(true, 1); }, look);
             }},
            {"qibla",
             [](EveryFormTest& t, const Look& look) {
                 TfrmQibla qibla;
                 // The letter boxes are worked out from the form's size before ShowModal, when
                 // `drawn` is passed.
                 t.InModal([&] { qibla.ShowModal(); }, look, CompassLetters(&qibla));
             }},
            {"prayer times",
             [](EveryFormTest& t, const Look& look) {
                 TfrmSalaat salaat;
                 t.InModal([&] { salaat.ShowModal(); }, look);
             }},
            {"print wizard",
             [](EveryFormTest& t, const Look& look) {
                 TfrmPrint wizard;
                 TPrintSettings settings;
                 settings.month = kToday;
                 // Queued directly rather than through InModal, so the wizard is looked at on each
                 // of three steps, moving on with Next after each.
                 t.responder->QueueForm([&](TForm& f) {
                     f.show();
                     for (int step = 1; step <= 3; ++step) {
                         Settle();
                         look(&f, {});
                         f.findChild<QPushButton*>("btnNext")->click();
                     }
                     return mrCancel;
                 });
                 wizard.Execute(&settings);
             }},
            {"outstanding tasks",
             [](EveryFormTest& t, const Look& look) {
                 TfrmTasks tasks;
                 t.InModal([&] { tasks.Execute(); }, look);
             }},
            {"start-up message",
             [](EveryFormTest& t, const Look& look) {
                 TfrmMessage message;
                 t.InModal([&] { message.ShowModal(); }, look);
             }},
            {"location editor",
             [](EveryFormTest& t, const Look& look) {
                 TfrmLocation editor;
                 t.InModal([&] { editor.ShowModal(); }, look);
             }},
            {"location entry",
             [](EveryFormTest& t, const Look& look) {
                 TfrmNewLoc entry;
                 t.InModal([&] { entry.Execute(true, 0); }, look);
             }},
            {"export range",
             [](EveryFormTest& t, const Look& look) {
                 TfrmExpOption range;
                 t.InModal([&] { range.Execute(); }, look);
             }},
            {"message box",
             [](EveryFormTest&, const Look& look) {
                 // Qt's own box, as the dialog seam shows an "Error" box.
                 bool seen = false;
                 // Fires only once the box's modal loop is running. It finds the box, looks at it
                 // and presses OK to end the loop. If no QMessageBox is active, `seen` stays false
                 // and the case fails.
                 QTimer::singleShot(0, [&] {
                     auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                     if (!box)
                         return;
                     seen = true;
                     Settle();
                     look(box, {});
                     box->button(QMessageBox::Ok)->click();
                 });
                 BoxRequest error;
                 error.caption = "Error";
                 error.text = "Cannot open kestrun32.dat";
                 error.icon = BoxIcon::Error;
                 // Blocks until the timer above presses OK.
                 QtBoxes().Box(error);
                 EXPECT_TRUE(seen);
             }},
        };
    }
};

TEST_F(EveryFormTest, EveryTextReadsOnADarkDesktop) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.form);
        // The texts of every state of the form are gathered into one list inside the function
        // handed to ExpectReadableOnADarkDesktop, which then measures what it returns.
        ExpectReadableOnADarkDesktop([&] {
            std::vector<MeasuredText> texts;
            c.show(*this, [&](QWidget* f, const std::vector<ShownText>& drawn) {
                const std::vector<MeasuredText> more = MeasureTexts(f, drawn);
                texts.insert(texts.end(), more.begin(), more.end());
            });
            return texts;
        });
    }
}

TEST_F(EveryFormTest, EveryCaptionShowsWhole) {
    // Caption widths only mean something in the forms' own fonts, so without them the test stops
    // here.
    ASSERT_TRUE(FormFontsInstalled());
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.form);
        c.show(*this, [](QWidget* f, const std::vector<ShownText>&) {
            // Each caption must need no more room than its control gives it.
            for (const CaptionRoom& caption : CaptionsOf(f))
                EXPECT_LE(caption.needed, caption.room)
                    << caption.name << " \"" << caption.text.toStdString() << "\"";
        });
    }
}

// On a dark desktop a form is light only where a fixed colour needs the
// background it was chosen for: what fixes no colour, and stands on nothing
// that does, follows the desktop.
TEST_F(EveryFormTest, WhatFixesNoColourFollowsADarkDesktop) {
    // By form, the components that follow the desktop; "" is the form itself.
    const std::map<std::string, std::vector<const char*>> following = {
        {"main window", {"", "MainMenu1", "Panel1", "btnExit", "StatusBar1"}},
        {"date picker", {""}},
        {"about box", {"", "OKButton"}},
        {"print wizard", {"", "btnNext"}},
        {"location entry", {"", "txtName", "btnOk"}},
        {"export range", {"", "rdbWholeYear"}},
        {"message box", {""}},
    };
    // The dark desktop stays in force for the whole test. Each listed component must then carry
    // the dark palette's colour for its own background role.
    const DarkDesktop desktop;
    const QPalette dark = DarkPalette();
    for (const Case& c : Cases()) {
        const auto parts = following.find(c.form);
        // Forms absent from the map are skipped.
        if (parts == following.end())
            continue;
        SCOPED_TRACE(c.form);
        int looks = 0;
        c.show(*this, [&](QWidget* f, const std::vector<ShownText>&) {
            ++looks;
            for (const char* name : parts->second) {
                // An empty name stands for the form itself. A component the form lacks is passed
                // over rather than failed.
                const QWidget* w = *name ? FindChild<QWidget>(f, name) : f;
                if (!w)
                    continue;
                const QPalette::ColorRole role = w->backgroundRole();
                // Colours are compared as "#rrggbb" names, so any alpha difference is ignored.
                EXPECT_EQ(w->palette().color(role).name().toStdString(),
                          dark.color(role).name().toStdString())
                    << name;
            }
        });
        // Guards against a case that never reached its form, such as a message box that did not
        // appear, passing with nothing checked.
        EXPECT_GT(looks, 0);
    }
}

}  // namespace
