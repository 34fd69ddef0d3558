// One diary per working folder: a second start on the folder of a running
// diary brings that one to the front and ends; a start on another folder
// runs beside it.
#include "diary/OneDiaryPerFolder.h"
#include "tests/diary/MainWindowSandbox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// How long a real start may take, in the slowest (sanitizer) build.
constexpr int kStartMs = 60000;

// Each test gets a lock folder of its own from a temporary directory, set before any claim is
// made. TearDown resets it to an empty path before the sandbox ends, so no later claim can use the
// deleted directory.
class OneDiaryPerFolderTest : public MainWindowSandbox {
protected:
    void SetUp() override {
        MainWindowSandbox::SetUp();
        ASSERT_TRUE(locks.isValid());
        SingleInstance::SetLockFolder(locks.path());
    }
    void TearDown() override {
        SingleInstance::SetLockFolder(QString());
        MainWindowSandbox::TearDown();
    }
    QTemporaryDir locks;
};

TEST_F(OneDiaryPerFolderTest, TheFolderIsClaimedByItsRealPath) {
    // The canonical path is the folder the refusal message names, and it is where each case
    // returns.
    const QString folder = QDir::current().canonicalPath();
    const std::unique_ptr<SingleInstance> first = ClaimWorkingFolder();
    ASSERT_NE(first, nullptr);

    // "link" is a symbolic link to the claimed folder and "other" is a real subfolder. Claims are
    // compared by real path, so only "other" runs.
    ASSERT_TRUE(QFile::link(folder, "link"));
    ASSERT_TRUE(QDir().mkdir("other"));
    const struct {
        const char* where;  // the working folder of the later start
        bool runs;
    } cases[] = {{".", false}, {"link", false}, {"other", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // The working folder is restored before any expectation runs, so a failed case does not
        // leave the next one in the wrong folder.
        QDir::setCurrent(folder + "/" + c.where);
        ::testing::internal::CaptureStderr();
        const std::unique_ptr<SingleInstance> later = ClaimWorkingFolder();
        const std::string said = ::testing::internal::GetCapturedStderr();
        QDir::setCurrent(folder);
        EXPECT_EQ(later != nullptr, c.runs);
        // A refused start writes one line to stderr. Here no knock handler is registered, and the
        // expected line says the running diary did not answer.
        EXPECT_EQ(said, c.runs ? ""
                               : "miravel: the diary of the folder " + folder.toStdString() +
                                     " already runs; it did not answer. This copy ends.\n");
    }
}

TEST_F(OneDiaryPerFolderTest, AKnockBringsTheMainWindowToTheFront) {
    const std::unique_ptr<SingleInstance> running = ClaimWorkingFolder();
    ASSERT_NE(running, nullptr);
    // The knock handler is registered before the window is minimised and another window is
    // activated, so only a knock can bring the window back.
    BringMainWindowToFrontOnKnock(*running);
    form->showMinimized();
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    ASSERT_FALSE(form->isActiveWindow());

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ClaimWorkingFolder(), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("it was asked to show itself"),
              std::string::npos);
    // Activation arrives through events, so the loop keeps handling them for up to ten seconds
    // until the window is active.
    QDeadlineTimer deadline(10000);
    while (!form->isActiveWindow() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_TRUE(form->isActiveWindow());
    EXPECT_FALSE(form->isMinimized());
}

// The real program, started as a user would, twice on one folder and once
// on another, each with the same private run-time folder.
class OneDiaryPerFolderProgramTest : public ::testing::Test {
protected:
    // The watcher on the run-time folder lets processEvents wake as socket files appear, instead
    // of waiting out each 100 ms step.
    void SetUp() override {
        for (const QTemporaryDir* dir : {&runtime, &home, &folderA, &folderB})
            ASSERT_TRUE(dir->isValid());
        watcher.addPath(runtime.path());
    }
    void TearDown() override {
        // Every started diary is killed and waited for, including one that has already ended.
        for (auto& diary : diaries) {
            diary->kill();
            diary->waitForFinished(kStartMs);
        }
    }
    QProcess& Start(const QString& folder) {
        // The processes live behind unique_ptr, so the reference returned stays valid when later
        // starts grow the vector.
        diaries.push_back(std::make_unique<QProcess>());
        QProcess& diary = *diaries.back();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("HOME", home.path());
        // The offscreen platform needs no display. The private run-time and home folders keep
        // sockets and settings out of the user's, and removing XDG_CONFIG_HOME makes configuration
        // fall under that private home.
        env.remove("XDG_CONFIG_HOME");
        diary.setProcessEnvironment(env);
        diary.setWorkingDirectory(folder);
        diary.start(MIRAVEL_PROGRAM, {});
        EXPECT_TRUE(diary.waitForStarted(kStartMs));
        return diary;
    }
    // Waits until `count` diaries listen for later starts.
    bool Listening(int count) {
        QDeadlineTimer deadline(kStartMs);
        for (;;) {
            // QDir::System is needed because sockets are not regular files and the default filter
            // would skip them. The count includes one socket per listening diary.
            if (QDir(runtime.path()).entryList({"Miravel-*.socket"}, QDir::System).size() >= count)
                return true;
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        }
    }

    QTemporaryDir runtime, home, folderA, folderB;
    QFileSystemWatcher watcher;  // wakes the waits as lock files come and go
    std::vector<std::unique_ptr<QProcess>> diaries;
};

TEST_F(OneDiaryPerFolderProgramTest, ASecondStartOnTheFolderEndsAndTheFirstIsKnocked) {
    QProcess& first = Start(folderA.path());
    ASSERT_TRUE(Listening(1));

    QProcess& second = Start(folderA.path());
    // The refused second start must end by itself, with a normal exit and code 0, and must report
    // that the first was asked to show itself.
    ASSERT_TRUE(second.waitForFinished(kStartMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(second.readAllStandardError()).toStdString(),
              "miravel: the diary of the folder " +
                  QDir(folderA.path()).canonicalPath().toStdString() +
                  " already runs; it was asked to show itself. This copy ends.\n");
    EXPECT_EQ(first.state(), QProcess::Running);

    QProcess& third = Start(folderB.path());
    // A start in the other folder adds a second socket and keeps running beside the first.
    EXPECT_TRUE(Listening(2));
    EXPECT_EQ(third.state(), QProcess::Running);
    EXPECT_EQ(first.state(), QProcess::Running);
}

}  // namespace
