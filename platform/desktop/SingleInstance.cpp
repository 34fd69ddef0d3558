#include "platform/desktop/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

QString& FolderOverride() {
    static QString folder;
    return folder;
}

// A real folder (not a link to one) that belongs to the user and that
// nobody else may enter: nobody else can have put a lock or a socket there.
bool PrivateFolderOf(const QString& path, uid_t user) {
    struct stat info {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == user && (info.st_mode & 077) == 0;
}

// A folder named by the environment counts only when it is absolute.
QString AbsoluteFromEnvironment(const char* variable) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : QString();
}

QString HomeOf(uid_t user) {
    const QString home = AbsoluteFromEnvironment("HOME");
    if (!home.isEmpty())
        return home;
    const passwd* entry = ::getpwuid(user);
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
}

// "kestrun" in the user's cache folder, made private if it is not there.
// It lies in the user's own home, where nobody else can plant it.
QString CacheFolderOf(uid_t user) {
    QString cache = AbsoluteFromEnvironment("XDG_CACHE_HOME");
    if (cache.isEmpty()) {
        const QString home = HomeOf(user);
        if (home.isEmpty())
            return {};
        cache = home + "/.cache";
    }
    ::mkdir(QFile::encodeName(cache).constData(), 0700);  // or it is there already
    const QString own = cache + "/kestrun";
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return own;
}

QString LockFolder() {
    if (FolderOverride().isEmpty())
        return SingleInstance::UserRuntimeFolder();
    return PrivateFolderOf(FolderOverride(), ::getuid()) ? FolderOverride() : QString();
}

// How long a later start waits for the running copy to take its knock.
constexpr int kKnockWaitMs = 2000;

void SayOnStandardError(const QString& line) {
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
}

}  // namespace

QString SingleInstance::UserRuntimeFolder() {
    const uid_t user = ::getuid();
    const QString runtime = AbsoluteFromEnvironment("XDG_RUNTIME_DIR");
    if (PrivateFolderOf(runtime, user))
        return runtime;
    const QString session = QString("/run/user/%1").arg(user);
    if (PrivateFolderOf(session, user))
        return session;
    const QString cache = CacheFolderOf(user);
    return PrivateFolderOf(cache, user) ? cache : QString();
}

SingleInstance::SingleInstance(const AnsiString& name) {
    const QString folder = LockFolder();
    if (folder.isEmpty())
        return;  // no safe place: nobody can hold the lock
    path_ = folder + u'/' + ToQString(name);
    lock_ = std::make_unique<QLockFile>(path_ + ".lock");
    // A running copy may hold the lock for days: never take it over for its
    // age, only when the process that wrote it is gone.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::Acquire() {
    if (!lock_)
        return Claim::NoPlace;
    if (lock_->isLocked() || lock_->tryLock(0))
        return Claim::Ours;
    // A lock that cannot even be written (a full disk, a folder made read
    // only) is no sign of another copy.
    return lock_->error() == QLockFile::LockFailedError ? Claim::AnotherCopy : Claim::NoPlace;
}

bool SingleInstance::GoOnAlone(const QString& program, const QString& runningCopy) {
    switch (Acquire()) {
    case Claim::Ours:
        return true;
    case Claim::NoPlace:
        SayOnStandardError(program + ": found no private folder for the lock that keeps one copy "
                                     "running; starting without it.");
        return true;
    case Claim::AnotherCopy:
        break;
    }
    // A second session of the same user (another display) would otherwise
    // see nothing at all.
    SayOnStandardError(program + ": " + runningCopy + " already runs; " +
                       (Knock() ? "it was asked to show itself." : "it did not answer.") +
                       " This copy ends.");
    return false;
}

void SingleInstance::Listen(std::function<void()> onKnock) {
    if (Acquire() != Claim::Ours || server_)
        return;
    onKnock_ = std::move(onKnock);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a crashed copy is in the way; this copy holds the lock.
    QLocalServer::removeServer(path_ + ".socket");
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] {
        while (QLocalSocket* caller = server_->nextPendingConnection()) {
            caller->deleteLater();
            if (onKnock_)
                onKnock_();
        }
    });
    server_->listen(path_ + ".socket");
}

bool SingleInstance::Knock() {
    if (path_.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path_ + ".socket");
    return socket.waitForConnected(kKnockWaitMs);
}

void SingleInstance::SetLockFolder(const QString& folder) {
    FolderOverride() = folder;
}
