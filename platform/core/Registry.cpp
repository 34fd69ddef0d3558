/*
 * Turns a backslash-separated key into a store file, a section of it and a prefix for value names,
 * then reads and writes values through SettingsFile on every call. OpenKey only works these out,
 * touching the disk just for the existence check when canCreate is false. Every read goes through
 * Read, which reports a store that is no regular file once per opened key.
 */
#include "platform/core/Registry.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

bool TRegistry::OpenKey(const AnsiString& key, bool canCreate) {
    // Closed first, so a key that fails to open leaves none open.
    CloseKey();
    // SOFTWARE\Org\App\a\b\c gives organisation Org, application App, section a and prefix b\c\;
    // Org alone gives an empty application and the top section.
    QStringList parts = ToQString(key).split(u'\\', Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.front().compare(u"SOFTWARE", Qt::CaseInsensitive) == 0)
        parts.pop_front();
    if (parts.isEmpty())
        return false;
    const QString organisation = parts.takeFirst();
    const QString application = parts.isEmpty() ? QString() : parts.takeFirst();
    const QString file = SettingsFile::UserStorePath(organisation, application);
    if (!canCreate && !QFileInfo::exists(file))
        return false;
    file_ = file;
    section_ = parts.isEmpty() ? QString::fromLatin1(SettingsFile::TopSection) : parts.takeFirst();
    // Deeper groups are spelt within the section's value names, as QSettings does.
    prefix_ = parts.isEmpty() ? QString() : parts.join(u'\\') + u'\\';
    // Cleared so a newly opened key reports a store that is no regular file again.
    toldNotRegular_ = false;
    return true;
}

void TRegistry::CloseKey() {
    file_.clear();
    section_.clear();
    prefix_.clear();
}

std::vector<SettingsFile::Value> TRegistry::Read(const std::vector<AnsiString>& names) {
    if (!IsOpen())
        return std::vector<SettingsFile::Value>(names.size(),
                                                {SettingsFile::Status::Unreadable, {}});
    std::vector<QString> keys;
    for (const AnsiString& name : names)
        keys.push_back(prefix_ + ToQString(name));
    std::vector<SettingsFile::Value> values = SettingsFile::Read(file_, section_, keys);
    // The whole store is one kind of file: the first value tells for all.
    if (!values.empty() && values.front().status == SettingsFile::Status::NotRegular) {
        if (!toldNotRegular_)
            Dialogs::MessageBox("The settings file \"" +
                                    FromQString(QDir::toNativeSeparators(file_)) +
                                    "\" is not a regular file: it is not read, and the "
                                    "default settings are used.",
                                "Error");
        toldNotRegular_ = true;
        for (SettingsFile::Value& v : values)
            v.status = SettingsFile::Status::Missing;
    }
    return values;
}

AnsiString TRegistry::ReadString(const AnsiString& name) {
    // A one-name ReadStrings, so it throws in the same cases.
    return ReadStrings({name}).front();
}

std::vector<AnsiString> TRegistry::ReadStrings(const std::vector<AnsiString>& names) {
    const std::vector<SettingsFile::Value> values = Read(names);
    std::vector<AnsiString> texts;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].status == SettingsFile::Status::Unreadable)
            throw ERegistryException(Format("Failed to get data for '%s'", names[i].c_str()));
        texts.push_back(FromQString(values[i].text));
    }
    return texts;
}

void TRegistry::WriteString(const AnsiString& name, const AnsiString& value) {
    WriteStrings({{name, value}});
}

void TRegistry::WriteStrings(const RegistryValues& values) {
    std::vector<SettingsFile::Setting> settings;
    for (const auto& [name, value] : values)
        settings.push_back({prefix_ + ToQString(name), ToQString(value)});
    // The message names only the first value, or none for an empty list.
    if (!IsOpen() || !SettingsFile::Write(file_, section_, settings))
        throw ERegistryException(Format("Failed to set data for '%s'",
                                        values.empty() ? "" : values.front().first.c_str()));
}

bool TRegistry::ValueExists(const AnsiString& name) {
    return Read({name}).front().status == SettingsFile::Status::Found;
}
