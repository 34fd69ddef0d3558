// One running copy of a program: a lock file named after the program's
// mutex name in a folder only the user can enter. The lock of a copy that
// ended without releasing it (a crash) is taken over. Beside the lock the
// running copy listens on a local socket, so that a later start can knock
// and the running copy decide what to show.
#pragma once

#include "platform/core/AnsiString.h"

#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

class SingleInstance {
public:
    enum class Claim {
        Ours,         // this process now holds the lock
        AnotherCopy,  // another running copy holds it
        NoPlace,      // no private folder for the lock could be had: nobody holds it
    };

    explicit SingleInstance(const AnsiString& name);  // e.g. "VidurMutex"
    ~SingleInstance();
    // The lock is held until the object goes; asking again keeps it.
    Claim Acquire();
    // At a program's start: whether this process goes on. When another copy
    // runs it is knocked, one line on standard error names it (`program`:
    // "vidur"; `runningCopy`: "the alarm of this user") and this process is
    // to end. Where no private folder can be had the program goes on without
    // the lock and says so.
    bool GoOnAlone(const QString& program, const QString& runningCopy);
    // In the copy that holds the lock, once the application object exists:
    // `onKnock` runs, from the event loop, each time a later copy knocks.
    void Listen(std::function<void()> onKnock);
    // In a later copy: tells the running copy that the program was started
    // again. False when no running copy answered.
    bool Knock();

    // The folder of the lock files, for the copies made from now on; empty:
    // the user's run-time folder. It is used only when it is private, as
    // the run-time folder is. (Tests, which run beside each other and
    // beside a real copy, point it elsewhere.)
    static void SetLockFolder(const QString& folder);
    // The user's private folder for locks: $XDG_RUNTIME_DIR, else
    // /run/user/<uid>, each when it is the user's alone; else "kestrun" in
    // the user's cache folder, made here. "" when none of them is private.
    static QString UserRuntimeFolder();

private:
    QString path_;  // the folder and the name, without an ending
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> onKnock_;
};
