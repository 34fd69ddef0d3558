#include "platform/core/WorkingFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

namespace {

// Where an installed program finds its shipped data, from its bin/ folder.
constexpr char kShippedFromBin[] = "../share/miravel";

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Makes the folder and each missing one above it for the user alone, as the
// desktop's base folders are made.
bool MakeFolder(const QString& folder) {
    QStringList missing;
    for (QString path = QDir::cleanPath(folder); !QFileInfo::exists(path);
         path = QFileInfo(path).path())
        missing.prepend(path);
    for (const QString& path : missing)
        if (!QDir().mkdir(path, kOwnerOnly) && !QFileInfo(path).isDir())
            return false;
    return QFileInfo(folder).isDir();
}

// Copies in each shipped file that the folder lacks. A name already taken,
// also by a link whose target is missing, stays as it is: the user's data
// survive every start and every reinstall. The copy is written aside and
// given its name only when whole, never over a file made meanwhile.
void SeedFolder(const QString& folder, const QString& shipped) {
    const QDir from(shipped);
    const QDir to(folder);
    for (const QString& name : from.entryList(QDir::Files, QDir::Name)) {
        const QFileInfo target(to.filePath(name));
        if (target.exists() || target.isSymLink())
            continue;
        if (!QFile::copy(from.filePath(name), target.filePath()) &&
            !QFileInfo::exists(target.filePath()))
            qWarning("Cannot copy %s into %s", qUtf8Printable(name), qUtf8Printable(folder));
    }
}

}  // namespace

QString ShippedDataFolder(const QString& programFolder) {
    if (programFolder.isEmpty())
        return {};
    const QString shipped = QDir::cleanPath(QDir(programFolder).filePath(kShippedFromBin));
    return QFileInfo(shipped).isDir() ? shipped : QString();
}

QString UserDataFolder() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + "/.local/share";
    return QDir::cleanPath(base + "/miravel");
}

QString InstalledWorkingFolder() {
    return ShippedDataFolder(QCoreApplication::applicationDirPath()).isEmpty() ? QString()
                                                                               : UserDataFolder();
}

QString SettleWorkingFolder() {
    return SettleWorkingFolder(QCoreApplication::applicationDirPath());
}

QString SettleWorkingFolder(const QString& programFolder) {
    const QString shipped = ShippedDataFolder(programFolder);
    if (shipped.isEmpty())
        return {};
    const QString folder = UserDataFolder();
    if (!MakeFolder(folder)) {
        qWarning("Cannot make the data folder %s", qUtf8Printable(folder));
        return {};
    }
    SeedFolder(folder, shipped);
    if (!QDir::setCurrent(folder)) {
        qWarning("Cannot enter the data folder %s", qUtf8Printable(folder));
        return {};
    }
    return folder;
}
