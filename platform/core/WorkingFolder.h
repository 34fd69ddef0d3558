// The folder the programs keep their data files in. They open them by bare
// name, so it is the current directory. Run from the build tree it is the
// folder they were started in, which the run commands prepare. Installed
// (the shipped data lie in share/miravel beside the program's bin/ folder),
// it is the user's own data folder, which both programs share; each start
// seeds it with the shipped files it lacks, and the user's files are kept.
#pragma once

#include <QString>

// The shipped data of an installed program whose file lies in
// `programFolder`: "<prefix>/share/miravel"; "" when there is none there
// (the program runs from the build tree).
QString ShippedDataFolder(const QString& programFolder);
// The user's own data folder: "$XDG_DATA_HOME/miravel", or
// "~/.local/share/miravel" when that variable is unset or not absolute.
QString UserDataFolder();
// The user's data folder when the program is installed, else "".
QString InstalledWorkingFolder();

// At a program's start: when the program is installed, makes sure the user's
// data folder exists (made for the user alone, mode 0700), copies in each
// shipped file it lacks and makes it the current directory; returns it. From
// the build tree nothing changes and the result is "". A folder that cannot
// be made or entered is told on standard error; the program then goes on
// where it was started.
QString SettleWorkingFolder();
QString SettleWorkingFolder(const QString& programFolder);
