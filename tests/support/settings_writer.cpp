// A second program for the tests: writes values of the shared settings key in
// one change, as the other half of the system would.
//   settings_writer <settings folder> [--held] <name> <value> [<name> <value>...]
// With --held it stops in the middle of the change, with the store's lock
// held and the new store written but not yet in its place: it prints "held"
// and goes on once another program waits for the lock, or once a file
// "go on" appears in the settings folder.
#include "platform/core/Registry.h"
#include "tests/support/LockWaiters.h"
#include "tests/support/WriteDoubles.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return 2;
    const QString folder = args.takeFirst();
    const bool held = !args.isEmpty() && args.front() == "--held";
    if (held)
        args.pop_front();
    if (args.isEmpty() || args.size() % 2 != 0)
        return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    TRegistry key;
    if (!key.OpenKey("SOFTWARE\\Kestrun\\Current_location", true))
        return 1;
    RegistryValues values;
    for (qsizetype i = 0; i < args.size(); i += 2)
        values.emplace_back(FromQString(args[i]), FromQString(args[i + 1]));

    std::unique_ptr<HeldWrites> hold;
    if (held) {
        const std::string lock = QFile::encodeName(key.FileName() + ".lock").toStdString();
        const QString goOn = folder + "/go on";
        hold = std::make_unique<HeldWrites>(
            WriteCall::Rename, [] { std::cout << "held" << std::endl; },
            [=](int) { return SomeoneWaitsToLock(lock) || QFile::exists(goOn); });
    }
    try {
        key.WriteStrings(values);
    } catch (...) {
        return 1;
    }
    return 0;
}
