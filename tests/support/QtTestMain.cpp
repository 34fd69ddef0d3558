// Test main: Qt on its offscreen platform, a home folder of the run's own, a
// fixed English locale so that month names and number forms do not depend
// on the machine, and Qt's dialogs showing the boxes that no responder
// answers, as in the programs.
#include "platform/widgets/QtBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The test program, and every program it starts, runs as a user whose home
// and desktop folders lie in a temporary folder made for this run: what Qt
// keeps for itself (the file dialog's last folder, caches, the run-time
// folder) or a program writes for its user never reaches the real user's
// files, and nothing there changes what a test sees. Tests that need other
// folders set them for their own time.
void UseHomeOf(const QTemporaryDir& home) {
    const QDir dir(home.path());
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {
        {"HOME", "."},
        {"XDG_CONFIG_HOME", ".config"},
        {"XDG_DATA_HOME", ".local/share"},
        {"XDG_STATE_HOME", ".local/state"},
        {"XDG_CACHE_HOME", ".cache"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };
    for (const auto& f : folders) {
        const QString path = QDir::cleanPath(dir.filePath(f.folder));
        if (!dir.mkpath(f.folder)) {
            std::fprintf(stderr, "cannot make the test home's folder %s\n", qPrintable(path));
            std::exit(1);
        }
        qputenv(f.variable, QFile::encodeName(path));
    }
    // The run-time folder is the user's alone, as the session's is.
    QFile::setPermissions(dir.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

int main(int argc, char** argv) {
    const QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "cannot make a home folder for the tests\n");
        return 1;
    }
    UseHomeOf(home);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QtBoxes boxes;
    Dialogs::SetPresenter(&boxes);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
