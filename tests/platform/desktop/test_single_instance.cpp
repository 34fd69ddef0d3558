// One running copy: the lock in the user's private folder, a later copy's
// knock on the running one, and a start where no private folder can be had.
#include "platform/desktop/SingleInstance.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/UnusualFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SingleInstance::SetLockFolder(folder.path());
    }
    void TearDown() override { SingleInstance::SetLockFolder(QString()); }
    QTemporaryDir folder;
};

using Claim = SingleInstance::Claim;

TEST_F(SingleInstanceTest, SecondCopyFailsWhileTheFirstHoldsTheLock) {
    auto first = std::make_unique<SingleInstance>("VidurMutex");
    ASSERT_EQ(first->Acquire(), Claim::Ours);
    EXPECT_EQ(first->Acquire(), Claim::Ours);  // asking again keeps it
    EXPECT_TRUE(QFile::exists(folder.filePath("VidurMutex.lock")));

    SingleInstance second("VidurMutex");
    EXPECT_EQ(second.Acquire(), Claim::AnotherCopy);
    SingleInstance other("OtherMutex");
    EXPECT_EQ(other.Acquire(), Claim::Ours);

    first.reset();
    EXPECT_FALSE(QFile::exists(folder.filePath("VidurMutex.lock")));
    EXPECT_EQ(second.Acquire(), Claim::Ours);
}

TEST_F(SingleInstanceTest, StaleLockOfAGoneProcessIsTakenOver) {
    // A process id that no process has.
    qint64 pid = 4000000;
    while (QFile::exists(QString("/proc/%1").arg(pid)))
        ++pid;
    QFile lock(folder.filePath("VidurMutex.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\nvidur\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    SingleInstance instance("VidurMutex");
    EXPECT_EQ(instance.Acquire(), Claim::Ours);
    SingleInstance second("VidurMutex");
    EXPECT_EQ(second.Acquire(), Claim::AnotherCopy);
}

TEST_F(SingleInstanceTest, ALaterStartKnocksOnTheRunningCopy) {
    // A socket file left behind by a copy that crashed is no obstacle.
    QFile stale(folder.filePath("VidurMutex.socket"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    SingleInstance running("VidurMutex");
    ASSERT_EQ(running.Acquire(), Claim::Ours);
    SingleInstance later("VidurMutex");
    EXPECT_FALSE(later.Knock());  // nobody listens yet
    int knocks = 0;
    running.Listen([&] { ++knocks; });

    ASSERT_EQ(later.Acquire(), Claim::AnotherCopy);
    EXPECT_TRUE(later.Knock());
    EXPECT_TRUE(later.Knock());
    QDeadlineTimer deadline(10000);
    while (knocks < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(knocks, 2);
}

// A later copy ends, and says so, only when another copy really runs; the
// running copy hears its knock.
TEST_F(SingleInstanceTest, ALaterCopyEndsAndSaysWhoRuns) {
    SingleInstance running("VidurMutex");
    ASSERT_TRUE(running.GoOnAlone("vidur", "the alarm"));
    int knocks = 0;
    running.Listen([&] { ++knocks; });

    SingleInstance later("VidurMutex");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(later.GoOnAlone("vidur", "the alarm"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "vidur: the alarm already runs; it was asked to show itself. This copy ends.\n");
    QDeadlineTimer deadline(10000);
    while (knocks < 1 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(knocks, 1);
}

// Where no private folder can be had (here: one that others may enter, or
// one that takes no file), the program starts all the same and says so.
TEST_F(SingleInstanceTest, NoPrivateFolderIsNoReasonToEnd) {
    const QString open = folder.filePath("open");
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    const QString closed = folder.filePath("closed");
    ASSERT_TRUE(QDir().mkdir(closed));
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0500), 0);
    const WithoutPermissionOverride asAnyUser;  // the administrator too meets the mode
    for (const QString& where : {open, closed}) {
        SCOPED_TRACE(where.toStdString());
        SingleInstance::SetLockFolder(where);
        SingleInstance first("VidurMutex");
        EXPECT_EQ(first.Acquire(), Claim::NoPlace);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(first.GoOnAlone("vidur", "the alarm"));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "vidur: found no private folder for the lock that keeps one copy running; "
                  "starting without it.\n");
        SingleInstance second("VidurMutex");
        EXPECT_EQ(second.Acquire(), Claim::NoPlace);
    }
}

// The folder of the lock follows the user's environment, set here in full,
// so that the test gives the same answer on any machine: the run-time
// folder when it is the user's alone, else /run/user/<uid> (where this
// machine has it private), else a folder made in the user's cache.
TEST(SingleInstanceFolderTest, APrivateFolderWhateverTheEnvironment) {
    QTemporaryDir sandbox;
    ASSERT_TRUE(sandbox.isValid());
    const QString base = sandbox.path();
    auto folder = [&](const char* name, mode_t mode) {
        const QString path = base + "/" + name;
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    };
    const QString runtime = folder("runtime", 0700);
    const QString readable = folder("readable", 0755);
    const QString shared = folder("shared", 01777);  // as /tmp
    const QString home = folder("home", 0755);
    const QString cacheHome = folder("cache", 0700);
    const QString plantedHome = folder("planted", 0755);
    folder("planted/.cache/kestrun", 0777);

    struct stat info {};
    const QString session = QString("/run/user/%1").arg(::getuid());
    const bool sessionPrivate = ::lstat(QFile::encodeName(session).constData(), &info) == 0 &&
                                S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
                                (info.st_mode & 077) == 0;
    // What the cases after $XDG_RUNTIME_DIR come to on this machine.
    auto after = [&](const QString& cache) { return sessionPrivate ? session : cache; };

    const struct {
        const char* why;
        QString runtime;    // $XDG_RUNTIME_DIR; empty: unset
        QString home;       // $HOME
        QString cacheHome;  // $XDG_CACHE_HOME; empty: unset
        QString expected;   // "": no private folder
    } cases[] = {
        {"the run-time folder", runtime, home, {}, runtime},
        {"no run-time folder", {}, home, {}, after(home + "/.cache/kestrun")},
        {"others may read it", readable, home, {}, after(home + "/.cache/kestrun")},
        {"others may write in it", shared, home, {}, after(home + "/.cache/kestrun")},
        {"a relative run-time folder", "runtime", home, {}, after(home + "/.cache/kestrun")},
        {"a cache folder of its own", readable, home, cacheHome, after(cacheHome + "/kestrun")},
        {"a relative cache folder", readable, home, "cache", after(home + "/.cache/kestrun")},
        {"a planted cache folder", readable, plantedHome, {}, after({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EnvironmentGuard env;
        env.Set("HOME", QFile::encodeName(c.home));
        for (const auto& [variable, value] :
             {std::pair{"XDG_RUNTIME_DIR", c.runtime}, std::pair{"XDG_CACHE_HOME", c.cacheHome}}) {
            if (value.isEmpty())
                env.Unset(variable);
            else
                env.Set(variable, QFile::encodeName(value));
        }
        const QString found = SingleInstance::UserRuntimeFolder();
        EXPECT_EQ(found.toStdString(), c.expected.toStdString());
        if (found.isEmpty())
            continue;
        ASSERT_EQ(::lstat(QFile::encodeName(found).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);

        // Two copies started in that environment meet at the same lock.
        const AnsiString name =
            "VidurTest" + FromQString(QString::number(QCoreApplication::applicationPid()));
        SingleInstance first(name);
        ASSERT_EQ(first.Acquire(), SingleInstance::Claim::Ours);
        EXPECT_TRUE(QFile::exists(found + "/" + ToQString(name) + ".lock"));
        SingleInstance second(name);
        EXPECT_EQ(second.Acquire(), SingleInstance::Claim::AnotherCopy);
    }
}

}  // namespace
