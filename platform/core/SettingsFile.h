// The settings store's file: INI text as QSettings writes it and as people
// edit it by hand ("[General]", then one "name=value" a line). Every read
// looks at the file as it is at that moment, so a value that another program
// (or a text editor) wrote is seen at once; every write replaces the lines
// of its own values and keeps the rest of the file as it stands.
#pragma once

#include <QString>

#include <vector>

namespace SettingsFile {

// Values of the key itself live in this section. Section and value names are
// plain words, written and compared as they stand.
inline constexpr const char* TopSection = "General";

// Where QSettings keeps an application's native store for the user
// ("~/.config/Organisation/Application.conf", or under $XDG_CONFIG_HOME),
// found without making a QSettings, which would open the file at once.
QString UserStorePath(const QString& organisation, const QString& application);

enum class Status {
    Found,
    Missing,
    Unreadable,  // a file that exists but cannot be read, or a folder
    NotRegular   // a FIFO or a device under the file's name
};

struct Value {
    Status status = Status::Missing;
    QString text;
};

// The value of `name` in `section`. A missing file, section or value is
// Missing. Only a regular file is opened: whatever else has the file's name
// is never opened, not even looked into (a FIFO would be waited on for ever).
// A value reads as the text it holds: quotes and escapes as QSettings writes
// them are undone, and a comma outside quotes is part of the text; a value
// given twice reads as its last line.
Value Read(const QString& path, const QString& section, const QString& name);
// The values of `names`, in their order, each as Read gives it, from one
// reading of the file: values that one Write stored together are all old or
// all new, never some of each.
std::vector<Value> Read(const QString& path, const QString& section,
                        const std::vector<QString>& names);

struct Setting {
    QString name;
    QString value;
};

// Sets the values in one change of the file, creating it and its folder
// when needed: the file is read, changed and replaced whole (through a
// temporary file) while the store's lock is held, so that a reader sees all
// of the values or none, and two writers never interleave. The lock is the
// lock file QSettings uses, "<file>.lock", held as the system's advisory lock
// (see LockFile): a lock file left by a writer that is gone is simply taken.
// Each value is written quoted and escaped as QSettings writes it, on the line
// that a reader takes; other lines of its name in the section go. False when
// the file cannot be written: a file that cannot be read or is no regular
// file, a full disk.
bool Write(const QString& path, const QString& section, const std::vector<Setting>& values);
// The same for one value.
bool Write(const QString& path, const QString& section, const QString& name, const QString& value);

}  // namespace SettingsFile
