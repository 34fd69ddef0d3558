/*
 * Gives each test an empty temporary working directory and a temporary settings folder, points
 * both the program's settings store and Qt's QSettings at that folder, fixes the clock, and
 * installs recording doubles for boxes and the shell. TearDown works roughly in reverse: first the
 * doubles and the global hooks the code under test may have set, then the working directory and
 * environment, and only then the temporary folders, so nothing still points into them when they
 * are removed.
 */
#include "tests/support/Sandbox.h"

#include "platform/core/Clock.h"
#include "platform/core/FileWrites.h"
#include "platform/desktop/Shell.h"
#include "platform/widgets/Forms.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

void Sandbox::SetUp() {
    workDir_ = std::make_unique<QTemporaryDir>();
    settingsDir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(workDir_->isValid());
    ASSERT_TRUE(settingsDir_->isValid());
    oldCwd_ = QDir::currentPath();
    // The working directory changes before anything is written, so WriteFile, ReadFile and
    // FileExists with bare names all land in the temporary folder.
    QDir::setCurrent(workDir_->path());
    // The programs' settings store lies under the user's configuration
    // folder; Qt's own settings follow QSettings' paths.
    environment_ = std::make_unique<EnvironmentGuard>();
    environment_->Set("XDG_CONFIG_HOME", QFile::encodeName(settingsDir_->path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_->path());
    responder = std::make_unique<RecordingResponder>();
    shell = std::make_unique<RecordingShell>();
    // Every test starts on the same fixed day at noon (SetToday's default hour) unless it sets a
    // time of its own.
    SetToday(2026, 12, 10);
}

void Sandbox::TearDown() {
    shell.reset();
    responder.reset();
    Dialogs::ResetResponder();
    ActiveForms::Clear();
    Screen::SetCursor(crDefault);
    Shell::SetHandler(nullptr);
    FileWrites::Install(nullptr);
    Clock::Reset();
    // The old working directory comes back before workDir_ is removed; otherwise the process would
    // be left inside a deleted folder.
    QDir::setCurrent(oldCwd_);
    environment_.reset();
    // Qt's own settings go back to the user's configuration folder: a later
    // write would otherwise make the removed settings folder again.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    workDir_.reset();
    settingsDir_.reset();
}

void Sandbox::SetToday(int year, int month, int day, int hour, int minute, int second) {
    Clock::SetFixed(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

void Sandbox::WriteFile(const std::string& name, const std::string& bytes) {
    QFile f(QString::fromStdString(name));
    // Truncate replaces any earlier contents. A file that cannot be opened fails the test, but
    // ASSERT only returns from this helper, so the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string Sandbox::ReadFile(const std::string& name) {
    QFile f(QString::fromStdString(name));
    // A missing or unreadable file reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

bool Sandbox::FileExists(const std::string& name) {
    return QFile::exists(QString::fromStdString(name));
}
