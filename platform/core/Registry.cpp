#include "platform/core/Registry.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

bool TRegistry::OpenKey(const AnsiString& key, bool canCreate) {
    CloseKey();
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
    toldNotRegular_ = false;
    return true;
}

void TRegistry::CloseKey() {
    file_.clear();
    section_.clear();
    prefix_.clear();
}

SettingsFile::Value TRegistry::Read(const AnsiString& name) {
    if (!IsOpen())
        return {SettingsFile::Status::Unreadable, {}};
    SettingsFile::Value v = SettingsFile::Read(file_, section_, prefix_ + ToQString(name));
    if (v.status == SettingsFile::Status::NotRegular) {
        if (!toldNotRegular_)
            Dialogs::MessageBox("The settings file \"" +
                                    FromQString(QDir::toNativeSeparators(file_)) +
                                    "\" is not a regular file: it is not read, and the "
                                    "default settings are used.",
                                "Error");
        toldNotRegular_ = true;
        v.status = SettingsFile::Status::Missing;
    }
    return v;
}

AnsiString TRegistry::ReadString(const AnsiString& name) {
    const SettingsFile::Value v = Read(name);
    if (v.status == SettingsFile::Status::Unreadable)
        throw ERegistryException(Format("Failed to get data for '%s'", name.c_str()));
    return FromQString(v.text);
}

void TRegistry::WriteString(const AnsiString& name, const AnsiString& value) {
    WriteStrings({{name, value}});
}

void TRegistry::WriteStrings(const RegistryValues& values) {
    std::vector<SettingsFile::Setting> settings;
    for (const auto& [name, value] : values)
        settings.push_back({prefix_ + ToQString(name), ToQString(value)});
    if (!IsOpen() || !SettingsFile::Write(file_, section_, settings))
        throw ERegistryException(Format("Failed to set data for '%s'",
                                        values.empty() ? "" : values.front().first.c_str()));
}

bool TRegistry::ValueExists(const AnsiString& name) {
    return Read(name).status == SettingsFile::Status::Found;
}
