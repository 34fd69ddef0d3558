// The tests run in a home of their own: the user's folders that Qt and the
// programs write into (Qt's file dialogs keep their last folder in its
// configuration folder) lie in a temporary folder of the test run, never in
// the home of the user who runs the tests.
#include "tests/support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString RealHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
}

bool Inside(const QString& path, const QString& folder) {
    return QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + u'/');
}

TEST(TestHome, EveryFolderOfTheUserLiesInATemporaryHome) {
    const QString home = QDir::homePath();
    EXPECT_TRUE(Inside(home, QDir::tempPath())) << home.toStdString();
    EXPECT_NE(QDir(home).canonicalPath().toStdString(),
              QDir(RealHome()).canonicalPath().toStdString());
    for (const auto location :
         {QStandardPaths::ConfigLocation, QStandardPaths::GenericConfigLocation,
          QStandardPaths::AppConfigLocation, QStandardPaths::AppDataLocation,
          QStandardPaths::GenericDataLocation, QStandardPaths::CacheLocation,
          QStandardPaths::GenericCacheLocation, QStandardPaths::RuntimeLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        EXPECT_TRUE(Inside(path, home)) << location << ": " << path.toStdString();
    }
    // The run-time folder is private, as a session's is.
    struct stat info {};
    ASSERT_EQ(::stat(qgetenv("XDG_RUNTIME_DIR").constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A test's sandbox gives Qt its settings folder back when it ends: a file
// dialog of a later test would otherwise make the removed folder again.
TEST(TestHome, QtsSettingsGoBackToTheHomeAfterASandbox) {
    struct OneTest : Sandbox {
        using Sandbox::SetUp;
        using Sandbox::TearDown;
        void TestBody() override {}
    } test;
    const QString inHome = QSettings(QSettings::UserScope, "QtProject").fileName();
    EXPECT_TRUE(Inside(inHome, QDir::homePath())) << inHome.toStdString();
    test.SetUp();
    EXPECT_NE(QSettings(QSettings::UserScope, "QtProject").fileName().toStdString(),
              inHome.toStdString());
    test.TearDown();
    EXPECT_EQ(QSettings(QSettings::UserScope, "QtProject").fileName().toStdString(),
              inHome.toStdString());
}

}  // namespace
