/*
 * Tests the diary's start-up forms: the splash, the general message form, the about box, the main
 * window's start-up timer and the order in which the long-lived forms are made. The base fixture
 * opens the settings key so a test can read what a form stored under "ShowMessage", and it puts
 * generalMode back to 0 afterwards. Modal forms and boxes are answered by scripts queued on
 * responder, which also counts the modal forms shown. The timer fixtures close that key, make the
 * main window through PublishedForm with a splash on screen, and then call tmrSplashTimer by hand.
 * Each test checks what a tick did to frmSplash, to the timer and to the forms opened.
 */
#include "calendar/Projglob.h"
#include "diary/About.h"
#include "diary/DISPMSG.h"
#include "diary/MainForm.h"
#include "diary/Splash.h"
#include "diary/StartupForms.h"
#include "diary/todo/Tasks.h"
#include "diary/todo/records/TaskFile.h"
#include "platform/widgets/CodePageMemo.h"
#include "tests/diary/todo/records/TaskFixture.h"
#include "tests/support/Fonts.h"
#include "tests/support/LongText.h"
#include "tests/support/PublishedForm.h"
#include "tests/support/RecordingFormMaker.h"
#include "tests/support/Sandbox.h"
#include "tests/support/UnusualFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A settings key open as the main window keeps it.
class StartupFormsTest : public Sandbox {
protected:
    // The key is opened with create set to true, so it exists even in an empty sandbox.
    // SettingsRegistry is the global that the timer fixtures delete again before the main window
    // opens its own.
    void SetUp() override {
        Sandbox::SetUp();
        SettingsRegistry = new TRegistry;
        ASSERT_TRUE(SettingsRegistry->OpenKey(SettingsKey, true));
    }
    // generalMode is reset here because several tests set it to 1. Without this, later tests would
    // start in the other mode.
    void TearDown() override {
        delete SettingsRegistry;
        SettingsRegistry = nullptr;
        generalMode = 0;
        Sandbox::TearDown();
    }
    // An absent value gives nullopt rather than an empty string. This lets the tests tell a
    // message form that wrote nothing from one that wrote a value.
    static std::optional<AnsiString> Stored(const char* name) {
        if (!SettingsRegistry->ValueExists(name))
            return std::nullopt;
        return SettingsRegistry->ReadString(name);
    }
};

// Making the splash sets generalMode to 0 even when it was 1 before.
TEST_F(StartupFormsTest, SplashIsABorderlessPictureThatResetsTheMode) {
    generalMode = 1;
    TfrmSplash splash;
    EXPECT_EQ(generalMode, 0);
    EXPECT_EQ(splash.windowTitle(), "Miravel 3.0");
    EXPECT_EQ(splash.size(), QSize(373, 280));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    auto* image = splash.findChild<QLabel*>("Image1");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry(), QRect(0, 0, 373, 280));
    EXPECT_EQ(image->pixmap().size(), QSize(373, 280));
}

class StartupFormsMessageTest : public StartupFormsTest {
protected:
    // Shows the message form as the start-up timer does; `script` drives it.
    int Show(const std::function<int(TfrmMessage&)>& script) {
        // The form is built before its script is queued. ShowModal then runs the script and
        // returns whatever result the script left on the form.
        TfrmMessage form;
        // The responder hands the script a TForm&. The form being shown here is always the
        // TfrmMessage built just above, so the cast holds.
        responder->QueueForm([&](TForm& f) { return script(static_cast<TfrmMessage&>(f)); });
        return form.ShowModal();
    }
    static QString Memo(TfrmMessage& f) {
        return f.findChild<QPlainTextEdit*>("txtMain")->toPlainText();
    }
    static void Tick(TfrmMessage& f) { f.findChild<QCheckBox*>("chkDontShow")->setChecked(true); }
    // This returns the form's ModalResult after the click, so a script that ends with PressOk
    // makes ShowModal report mrOk.
    static int PressOk(TfrmMessage& f) {
        f.findChild<QPushButton*>("btnOk")->click();
        return f.ModalResult();
    }
};

TEST_F(StartupFormsMessageTest, Layout) {
    TfrmMessage form;
    EXPECT_EQ(form.windowTitle(), "General Message");
    EXPECT_EQ(form.size(), QSize(430, 318));
    auto* title = form.findChild<QLabel*>("Panel1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "   Please Read This Message");
    EXPECT_EQ(title->geometry(), QRect(0, 0, 430, 46));
    EXPECT_EQ(title->font().pixelSize(), 19);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), ToQColor(clGray));
    auto* memo = form.findChild<QPlainTextEdit*>("txtMain");
    EXPECT_EQ(memo->geometry(), QRect(0, 46, 430, 190));
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->font().pixelSize(), 12);
    auto* box = form.findChild<QCheckBox*>("chkDontShow");
    EXPECT_EQ(box->text(), "Dont show this message again");
    EXPECT_EQ(box->geometry(), QRect(5, 245, 191, 21));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(form.findChild<QFrame*>("Bevel1")->geometry().top(), 270);
    auto* ok = form.findChild<QPushButton*>("btnOk");
    EXPECT_EQ(ok->text(), "&Ok");
    EXPECT_EQ(ok->geometry(), QRect(155, 280, 86, 26));

    // The title and the text take the width of a wider form.
    form.show();
    // Only the width is checked after resizing. Both the title and the memo are expected to grow
    // from 430 to the full 600.
    form.resize(600, 400);
    EXPECT_EQ(title->width(), 600);
    EXPECT_EQ(memo->width(), 600);
}

// Each case gives the bytes of msg.dat (none at all for a missing file) and the text the memo
// should show. CR LF and bare LF both become line breaks, and a final break is dropped. Code page
// bytes become the Unicode characters spelled in the expected string.
TEST_F(StartupFormsMessageTest, ShowsTheFileAsStored) {
    const struct {
        const char* what;
        std::optional<std::string> bytes;
        QString memo;
    } cases[] = {
        {"missing", std::nullopt, "msg.dat not found"},
        {"empty", std::string(), ""},
        {"CR LF lines", std::string("Welcome.\r\n\r\nRead me.\r\n"), "Welcome.\n\nRead me."},
        {"LF lines, no final break", std::string("one\ntwo"), "one\ntwo"},
        {"code page text", std::string("Caf\xE9 \x93open\x94\r\n"),
         QString::fromUtf8("Caf\u00e9 \u201copen\u201d")},
    };
    for (const auto& c : cases) {
        // The file is removed before every case so one case's file cannot carry into the next. For
        // the missing case nothing is written afterwards.
        QFile::remove("msg.dat");
        if (c.bytes)
            WriteFile("msg.dat", *c.bytes);
        QString shown;
        EXPECT_EQ(Show([&](TfrmMessage& f) {
                      shown = Memo(f);
                      return PressOk(f);
                  }),
                  mrOk);
        EXPECT_EQ(shown, c.memo) << c.what;
    }
    // A missing file is reported inside the memo, not in a box, so no case may open a box.
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(StartupFormsMessageTest, AnUnreadableFileIsNotFound) {
    // A folder, and a FIFO that nobody writes: refused at once, never waited on.
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "folder" : "FIFO");
        // Each pass first removes whichever of the two the previous pass left behind: rmdir for
        // the folder, remove for the FIFO.
        QDir().rmdir("msg.dat");
        QFile::remove("msg.dat");
        if (folder)
            ASSERT_TRUE(QDir().mkdir("msg.dat"));
        else
            ASSERT_TRUE(MakeFifo("msg.dat"));
        QString shown;
        Show([&](TfrmMessage& f) {
            shown = Memo(f);
            return PressOk(f);
        });
        EXPECT_EQ(shown, "msg.dat not found");
        EXPECT_TRUE(responder->Boxes().empty());
    }
}

TEST_F(StartupFormsMessageTest, ATextOfMegabytesOnOneLineShowsInRows) {
    // One line of 1 << 20 bytes, that is 1,048,576, written with a single CR LF at its end.
    const std::string line = OneLineOfWords(1 << 20);
    WriteFile("msg.dat", line + "\r\n");
    Show([&](TfrmMessage& f) {
        auto* memo = f.findChild<CodePageMemo*>("txtMain");
        EXPECT_NE(memo, nullptr);
        if (memo) {
            // Laid out a row at a time, never the whole line at once.
            EXPECT_LE(LongestParagraph(*memo), 10000);
            // However the memo lays it out, Lines still gives back the whole line as one entry,
            // without its CR LF.
            EXPECT_EQ(memo->Lines(), std::vector<AnsiString>{line});
        }
        return PressOk(f);
    });
}

TEST_F(StartupFormsMessageTest, EachActivationReloadsTheFile) {
    WriteFile("msg.dat", "first\r\n");
    TfrmMessage form;
    auto* memo = form.findChild<QPlainTextEdit*>("txtMain");
    // FormActivate is called directly, with no ShowModal, so the test can type into the memo
    // between two activations.
    form.FormActivate();
    memo->setPlainText("typed by the user");
    WriteFile("msg.dat", "second\r\n");
    form.FormActivate();
    // The second activation throws away the typed text and shows the file's new contents.
    EXPECT_EQ(memo->toPlainText(), "second");
    EXPECT_EQ(ReadFile("msg.dat"), "second\r\n");  // edits are never saved
}

// Each Show builds a fresh form. The steps run in order against the same settings key, so each
// step sees what the earlier ones stored.
TEST_F(StartupFormsMessageTest, OnlyATickedBoxAndOkSwitchTheMessageOff) {
    // Unticked: nothing is written.
    EXPECT_EQ(Show(PressOk), mrOk);
    EXPECT_EQ(Stored("ShowMessage"), std::nullopt);
    // Ticked but closed by the close box: nothing is written.
    EXPECT_EQ(Show([](TfrmMessage& f) {
                  Tick(f);
                  // Closing without Ok leaves the form's result at mrCancel, and the ticked box is
                  // then ignored.
                  f.close();
                  return f.ModalResult();
              }),
              mrCancel);
    EXPECT_EQ(Stored("ShowMessage"), std::nullopt);
    // Ticked and Ok: "0".
    EXPECT_EQ(Show([](TfrmMessage& f) {
                  Tick(f);
                  return PressOk(f);
              }),
              mrOk);
    EXPECT_EQ(Stored("ShowMessage"), AnsiString("0"));
    // A later unticked Ok leaves the "0"; the box starts unticked each time.
    Show([](TfrmMessage& f) {
        EXPECT_FALSE(f.findChild<QCheckBox*>("chkDontShow")->isChecked());
        return PressOk(f);
    });
    EXPECT_EQ(Stored("ShowMessage"), AnsiString("0"));
}

TEST_F(StartupFormsTest, AboutBoxTexts) {
    ASSERT_TRUE(FormFontsInstalled());  // the lines are measured against the panel
    // Both modes expect the same texts, so the about box must not change with generalMode.
    for (int mode : {0, 1}) {
        generalMode = mode;
        TAboutBox box;
        EXPECT_EQ(box.windowTitle(), "About");
        EXPECT_EQ(box.size(), QSize(298, 184));
        EXPECT_EQ(box.findChild<QFrame*>("Panel1")->geometry(), QRect(8, 8, 281, 133));
        const struct {
            const char* name;
            QPoint at;
            const char* text;
            int pixels;
            TColor colour;
        } labels[] = {
            {"ProductName", {88, 16}, "Miravel", 19, clBlack},
            {"Version", {88, 40}, "Version 4.3.4", 13, clNavy},
            {"Copyright", {8, 80}, "Copyright (C) 1997-2026 The Miravel developers", 11, clBlack},
            {"Comments", {8, 104}, "Designed by : ", 11, clBlack},
            {"Label1", {80, 102}, "The Miravel team", 13, clRed},
        };
        for (const auto& l : labels) {
            auto* label = box.findChild<QLabel*>(l.name);
            ASSERT_NE(label, nullptr) << l.name;
            EXPECT_EQ(label->pos(), l.at) << l.name;
            EXPECT_EQ(label->text(), l.text) << l.name;
            EXPECT_EQ(label->font().pixelSize(), l.pixels) << l.name;
            EXPECT_EQ(label->palette().color(QPalette::WindowText), ToQColor(l.colour)) << l.name;
            // The whole line fits inside the panel.
            EXPECT_LE(label->x() + label->fontMetrics().horizontalAdvance(label->text()),
                      box.findChild<QFrame*>("Panel1")->contentsRect().right())
                << l.name;
        }
        for (const char* name : {"ProductName", "Version"}) {
            const QFont f = box.findChild<QLabel*>(name)->font();
            EXPECT_TRUE(f.bold() && f.italic()) << name;
        }
        auto* icon = box.findChild<QLabel*>("ProgramIcon");
        EXPECT_EQ(icon->geometry(), QRect(8, 8, 65, 57));
        EXPECT_FALSE(icon->pixmap().isNull());
        auto* ok = box.findChild<QPushButton*>("OKButton");
        EXPECT_EQ(ok->geometry(), QRect(111, 150, 75, 25));
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_TRUE(ok->isDefault());
        // The script captures the button pointer, because the box passed in is seen only as a
        // TForm.
        responder->QueueForm([ok](TForm& f) {
            ok->click();
            return f.ModalResult();
        });
        EXPECT_EQ(box.ShowModal(), mrOk);
    }
}

// The start-up timer with a splash on screen.
class StartupFormsTimerTest : public StartupFormsTest {
protected:
    // Order matters: the settings key is closed before form.make() builds TfrmMain and publishes
    // it in frmMain. The splash is then shown, because a tick does nothing while the splash is
    // hidden.
    void SetUp() override {
        StartupFormsTest::SetUp();
        delete SettingsRegistry;  // the main window opens its own
        SettingsRegistry = nullptr;
        form.make();
        frmSplash = new TfrmSplash;
        frmSplash->show();
    }
    // A tick that ends the splash also sets frmSplash to null, so this delete is then a no-op. The
    // splash is freed before the main window.
    void TearDown() override {
        delete frmSplash;
        frmSplash = nullptr;
        form.reset();
        StartupFormsTest::TearDown();
    }
    // Queues a script for the start-up message that presses its Ok.
    void ExpectMessage() {
        // The script checks that the form shown is the one published in frmMessage, and then
        // closes it with Ok.
        responder->QueueForm([](TForm& f) {
            EXPECT_EQ(&f, frmMessage);
            EXPECT_EQ(f.windowTitle(), "General Message");
            f.findChild<QPushButton*>("btnOk")->click();
            return f.ModalResult();
        });
    }

    PublishedForm<TfrmMain> form{frmMain};
};

// Two cases leave the timer running without effect. In the first the splash is hidden but still
// exists; in the second the splash has been deleted and frmSplash is null.
TEST_F(StartupFormsTimerTest, ATickWithoutAVisibleSplashDoesNothing) {
    frmSplash->hide();
    TfrmSplash* splash = frmSplash;
    form->tmrSplashTimer();
    EXPECT_EQ(frmSplash, splash);
    EXPECT_TRUE(form->tmrSplash->isActive());
    EXPECT_EQ(responder->ModalCount(), 0);

    // Deleting the splash and nulling the global by hand matches how a tick leaves frmSplash when
    // it ends the splash.
    delete frmSplash;
    frmSplash = nullptr;
    form->tmrSplashTimer();
    EXPECT_TRUE(form->tmrSplash->isActive());
}

// With ShowMessage stored as "0" no message is due. The first tick frees the splash and stops the
// timer, and a second tick opens nothing.
TEST_F(StartupFormsTimerTest, TheFirstTickEndsTheSplash) {
    WriteSettingString("ShowMessage", "0");
    form->tmrSplashTimer();
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_FALSE(form->tmrSplash->isActive());
    form->tmrSplashTimer();  // nothing left to do
    EXPECT_EQ(responder->ModalCount(), 0);
}

// The box about events.dat opens during FormActivate, and the tick is delivered from inside that
// box's script. The splash must go at once, but the message must wait.
TEST_F(StartupFormsTimerTest, TheStartUpDialogsWaitUntilAnOpenBoxIsAnswered) {
    // Without events.dat the window's first activation says so in a box, and
    // the tick comes while that box is open.
    bool ticked = false;
    responder->QueueBox([&](const BoxRequest&) {
        form->tmrSplashTimer();
        EXPECT_FALSE(frmSplash && frmSplash->isVisible());  // the splash goes at once
        EXPECT_EQ(responder->ModalCount(), 0);              // nothing opens inside the box
        ticked = true;
        return BoxAnswer{mrOk, {}};
    });
    form->FormActivate();
    ASSERT_TRUE(ticked);
    EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Cannot open events.dat file"});
    EXPECT_EQ(responder->ModalCount(), 0);
    // The timer is left running so the next tick can bring the message once the box is answered.
    EXPECT_TRUE(form->tmrSplash->isActive());

    // The next tick, with the box answered, brings the start-up message.
    ExpectMessage();
    form->tmrSplashTimer();
    EXPECT_EQ(responder->ModalCount(), 1);
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_FALSE(form->tmrSplash->isActive());
    // The only box in the whole test is the events.dat one.
    EXPECT_EQ(responder->Boxes().size(), 1u);
}

// While the message is open, the splash is hidden but frmSplash still points to it. It is freed
// only after the message ends, which is when the Hijri pane replaces pane 2.
TEST_F(StartupFormsTimerTest, TicksDuringTheMessageDoNothingAndItsEndShowsTheHijriPane) {
    ActiveForms::Push(form.get());
    form->ShowPane(2);
    TfrmSplash* splash = frmSplash;
    responder->QueueForm([&](TForm& f) {
        EXPECT_FALSE(splash->isVisible());
        form->tmrSplashTimer();
        EXPECT_EQ(frmSplash, splash);
        f.findChild<QPushButton*>("btnOk")->click();
        return f.ModalResult();
    });
    form->tmrSplashTimer();
    EXPECT_EQ(responder->ModalCount(), 1);
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_EQ(frmMessage, nullptr);
    EXPECT_FALSE(form->findChild<QFrame*>("pnlHijri")->isHidden());
    EXPECT_TRUE(form->findChild<QFrame*>("pnlToDo")->isHidden());
}

// A null stored value means ShowMessage is never written for that case.
struct MessageCase {
    int mode;
    std::optional<const char*> stored;
    bool shown;
};

// gtest uses PrintTo to describe a parameter when a case fails.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << "mode " << c.mode << ", ShowMessage " << (c.stored ? *c.stored : "absent");
}

// "Community_Absent", "General_10", ...
std::string CaseName(const ::testing::TestParamInfo<MessageCase>& info) {
    // Mode 0 gives "Community_" and mode 1 gives "General_". The stored value, or "Absent", is
    // appended, giving names such as "Community_01" and "General_10".
    return std::string(info.param.mode ? "General_" : "Community_") +
           (info.param.stored ? *info.param.stored : "Absent");
}

class StartupFormsMessageChoiceTest : public StartupFormsTimerTest,
                                      public ::testing::WithParamInterface<MessageCase> {};

// In mode 0 the message shows when the value is absent, "1" or "10", and not for "0", "2" or "01".
// In mode 1 it never shows.
TEST_P(StartupFormsMessageChoiceTest, ShowsTheMessageOnlyWhenAskedForInCommunityMode) {
    const MessageCase c = GetParam();
    generalMode = c.mode;
    if (c.stored)
        WriteSettingString("ShowMessage", *c.stored);
    if (c.shown)
        ExpectMessage();
    form->tmrSplashTimer();
    EXPECT_EQ(responder->ModalCount(), c.shown ? 1 : 0);
    EXPECT_EQ(frmMessage, nullptr);
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_FALSE(form->tmrSplash->isActive());
    // The tick never writes ShowMessage, whether or not the message was shown.
    EXPECT_EQ(Stored("ShowMessage"),
              c.stored ? std::optional<AnsiString>(*c.stored) : std::optional<AnsiString>());
}

INSTANTIATE_TEST_SUITE_P(Values, StartupFormsMessageChoiceTest,
                         ::testing::Values(MessageCase{0, std::nullopt, true},
                                           MessageCase{0, "1", true}, MessageCase{0, "10", true},
                                           MessageCase{0, "0", false}, MessageCase{0, "2", false},
                                           MessageCase{0, "01", false},
                                           MessageCase{1, std::nullopt, false},
                                           MessageCase{1, "1", false}, MessageCase{1, "10", false},
                                           MessageCase{1, "0", false}),
                         CaseName);

// The start-up timer with the list of outstanding tasks made, and the
// start-up message switched off.
class OutstandingTasksAtStartTest : public StartupFormsTimerTest {
protected:
    // tasks.make() publishes the list in frmTasks. ShowMessage is set to "0" so that the only
    // modal form a tick opens is the list.
    void SetUp() override {
        StartupFormsTimerTest::SetUp();
        tasks.make();
        WriteSettingString("ShowMessage", "0");
    }
    void TearDown() override {
        tasks.reset();
        StartupFormsTimerTest::TearDown();
    }

    PublishedForm<TfrmTasks> tasks{frmTasks};
};

// MixedTaskFile holds tasks of which some are due, so the tick shows the list once. The script
// answers with mrCancel.
TEST_F(OutstandingTasksAtStartTest, TheStartUpTimerShowsTheDueTasks) {
    WriteFile(TaskFileName, MixedTaskFile());
    responder->QueueForm([&](TForm& f) {
        EXPECT_EQ(&f, tasks.get());
        return mrCancel;
    });
    form->tmrSplashTimer();
    EXPECT_EQ(responder->ModalCount(), 1);
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_FALSE(form->tmrSplash->isActive());
}

TEST_F(OutstandingTasksAtStartTest, WithoutTheListTheStartGoesOn) {
    // With frmTasks null the tick skips the list but still ends the splash.
    frmTasks = nullptr;
    form->tmrSplashTimer();
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_EQ(responder->ModalCount(), 0);
}

// The program's long-lived forms made as its start makes them, with a
// splash on screen and the start-up message switched off.
class StartupOrderTest : public StartupFormsTest {
protected:
    // ShowMessage is written while the settings key is still open. The key is then closed so that
    // the main window can open its own.
    void SetUp() override {
        StartupFormsTest::SetUp();
        WriteSettingString("ShowMessage", "0");
        delete SettingsRegistry;  // the main window opens its own
        SettingsRegistry = nullptr;
        frmSplash = new TfrmSplash;
        frmSplash->show();
    }
    void TearDown() override {
        delete frmSplash;
        frmSplash = nullptr;
        forms.reset();
        StartupFormsTest::TearDown();
    }

    // The forms that only the user and the start-up timer open.
    static std::vector<QWidget*> LaterForms() {
        return {frmEvents, frmPickDate, frmTask,  AboutBox, frmNewContact,
                frmQibla,  frmSalaat,   frmPrint, frmTasks};
    }
    // This is true only when all nine later forms exist.
    static bool LaterFormsMade() {
        for (QWidget* form : LaterForms())
            if (!form)
                return false;
        return true;
    }
    // These are ten class names, with TfrmMain first, in the order in which the start-up is
    // expected to make them.
    static std::vector<std::string> AllInOrder() {
        return {"TfrmMain",       "TfrmEvents", "TfrmPickDate", "TfrmTask",  "TAboutBox",
                "TfrmNewContact", "TfrmQibla",  "TfrmSalaat",   "TfrmPrint", "TfrmTasks"};
    }

    // The recording maker builds each form and notes its class name in made, in the order it was
    // made.
    std::unique_ptr<RecordingFormMaker> forms = std::make_unique<RecordingFormMaker>();
};

// The main window shows first; the other forms follow, in their order,
// right after its first paint.
TEST_F(StartupOrderTest, TheOtherFormsFollowTheMainWindowsFirstPaintInTheirOrder) {
    // Before the main window is shown, only TfrmMain has been made, and every later global is
    // still null.
    CreateStartupForms(*forms);
    ASSERT_NE(frmMain, nullptr);
    EXPECT_EQ(forms->made, std::vector<std::string>{"TfrmMain"});
    for (QWidget* form : LaterForms())
        EXPECT_EQ(form, nullptr);
    frmMain->show();
    QElapsedTimer waited;
    waited.start();
    // Events are processed until all the later forms exist, for up to 2000 ms. If they never come,
    // the loop gives up and the check below fails.
    while (!LaterFormsMade() && waited.elapsed() < 2000)
        QApplication::processEvents();
    EXPECT_EQ(forms->made, AllInOrder());
}

// What reaches the program before the main window's first paint, a user's
// click or the start-up timer's tick, finds every form made.
TEST_F(StartupOrderTest, AClickBeforeTheFirstPaintFindsItsForm) {
    CreateStartupForms(*forms);
    frmMain->ShowPane(3);
    frmMain->show();  // on its way to the screen, not yet painted
    // This confirms that the click below really arrives before the first paint.
    ASSERT_TRUE(AwaitingFirstPaint(frmMain));
    responder->QueueForm([](TForm& f) {
        EXPECT_EQ(&f, frmNewContact);
        return mrCancel;
    });
    QTest::mouseClick(frmMain->findChild<QPushButton*>("btnAddNew"), Qt::LeftButton);
    EXPECT_EQ(responder->ModalCount(), 1);
    EXPECT_EQ(forms->made, AllInOrder());
}

TEST_F(StartupOrderTest, TheStartUpTimersTickBeforeTheFirstPaintFindsTheDueTasks) {
    WriteFile(TaskFileName, MixedTaskFile());
    CreateStartupForms(*forms);
    responder->QueueForm([](TForm& f) {
        EXPECT_EQ(&f, frmTasks);
        return mrCancel;
    });
    // The tick is sent straight to the timer object as a QTimerEvent, without running the event
    // loop, so it arrives before the first paint.
    QTimerEvent tick(frmMain->tmrSplash->timerId());
    QApplication::sendEvent(frmMain->tmrSplash, &tick);
    EXPECT_EQ(responder->ModalCount(), 1);
    EXPECT_EQ(frmSplash, nullptr);
    // The tick alone has made every later form, in their order.
    EXPECT_EQ(forms->made, AllInOrder());
}

}  // namespace
