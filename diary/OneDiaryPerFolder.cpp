#include "diary/OneDiaryPerFolder.h"

#include "diary/MainForm.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

// Short enough for a local socket's name wherever the lock folder is.
AnsiString LockName(const QString& folder) {
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256);
    return "Miravel-" + AnsiString(hash.toHex().left(16).constData());
}

}  // namespace

std::unique_ptr<SingleInstance> ClaimWorkingFolder() {
    // The system's name of the current folder, with every link resolved.
    const QString folder = QDir::currentPath();
    auto claim = std::make_unique<SingleInstance>(LockName(folder));
    if (!claim->GoOnAlone("miravel", "the diary of the folder " + folder))
        return nullptr;
    return claim;
}

void BringMainWindowToFrontOnKnock(SingleInstance& claim) {
    claim.Listen([] {
        if (frmMain)
            RunGuarded([] { frmMain->BringToFront(); });
    });
}
