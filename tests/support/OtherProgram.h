// The other program of the system, for tests of what the two share: runs a
// separate process that writes values of the settings key
// "SOFTWARE\Kestrun\Current_location" in the store under `settingsFolder`.
#pragma once

#include "platform/core/AnsiString.h"
#include "platform/core/Registry.h"

#include <QProcess>
#include <QString>

// Returns whether the other process wrote the value.
bool WriteSettingInOtherProgram(const QString& settingsFolder, const AnsiString& name,
                                const AnsiString& value);

// The other program in the middle of a change of the store: it has read the
// store and written the new one beside it but not yet put it in its place,
// and it holds the store's lock. It goes on by itself once another program
// waits for that lock, or when Finish() lets it.
class HeldSettingsWriter {
public:
    // Starts it and waits until it is held there.
    HeldSettingsWriter(const QString& settingsFolder, const RegistryValues& values);
    ~HeldSettingsWriter();
    HeldSettingsWriter(const HeldSettingsWriter&) = delete;
    HeldSettingsWriter& operator=(const HeldSettingsWriter&) = delete;

    bool Held() const { return held_; }
    // Lets it go on and waits for its end: whether it wrote its values.
    bool Finish();

private:
    QString folder_;
    QProcess process_;
    bool held_ = false;
};
