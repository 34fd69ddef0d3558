// Settings keys as the programs name them ("SOFTWARE\Kestrun\Current_location"
// under the current user), kept where QSettings keeps its native store:
// ~/.config/Kestrun/Current_location.conf (or under $XDG_CONFIG_HOME). Both
// programs share the key, so nothing of it is cached: every read looks at the
// store as it is then, and every write changes only its own values. All
// values are strings; value names are kept exactly as given.
#pragma once

#include "platform/core/AnsiString.h"
#include "platform/core/SettingsFile.h"

#include <QString>

#include <utility>
#include <vector>

// Values by name, as one write stores them together.
using RegistryValues = std::vector<std::pair<AnsiString, AnsiString>>;

class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // "SOFTWARE\Organisation\Application[\Group...]". With canCreate false a
    // key whose store does not exist yet is not opened. Returns whether it is
    // open. The store itself is not opened here.
    bool OpenKey(const AnsiString& key, bool canCreate);
    void CloseKey();
    bool IsOpen() const { return !file_.isEmpty(); }
    // The file that holds the open key's values; empty while no key is open.
    QString FileName() const { return file_; }

    // The value's text; the empty text when there is no such value. Throws
    // ERegistryException when no key is open or the store cannot be read.
    // A FIFO or a device in the store's place holds no values: it is never
    // opened (a FIFO would be waited on for ever), and it is reported once,
    // in an "Error" box, while the key stays open.
    AnsiString ReadString(const AnsiString& name);
    // The texts of the values, in the order of `names`, from one reading of
    // the store: values that one WriteStrings stored together are all old or
    // all new, also while another program changes them. Throws as ReadString.
    std::vector<AnsiString> ReadStrings(const std::vector<AnsiString>& names);
    // Throws ERegistryException when no key is open or the store cannot be written.
    void WriteString(const AnsiString& name, const AnsiString& value);
    // Stores all of the values in one change of the store: a reader sees all
    // of them or none, also when the write fails. Throws ERegistryException
    // when no key is open or the store cannot be written.
    void WriteStrings(const RegistryValues& values);
    bool ValueExists(const AnsiString& name);

private:
    // The values as the store holds them, from one reading of it; a store
    // that is no regular file is reported (once) and holds nothing.
    std::vector<SettingsFile::Value> Read(const std::vector<AnsiString>& names);

    QString file_;     // the store; empty while no key is open
    QString section_;  // the group of the store that holds the key's values
    QString prefix_;   // the rest of the key's path, put before each name ("a\b\name")
    bool toldNotRegular_ = false;
};
