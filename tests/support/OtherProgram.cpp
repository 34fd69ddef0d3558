/*
 * Runs the settings writer as a separate process, either once to its end or held mid-change. The
 * held one sends the line "held" on its output, then waits until Finish creates a "go on" file in
 * the settings folder.
 */
#include "tests/support/OtherProgram.h"

#include <QFile>
#include <QStringList>

bool WriteSettingInOtherProgram(const QString& settingsFolder, const AnsiString& name,
                                const AnsiString& value) {
    return QProcess::execute(QStringLiteral(SETTINGS_WRITER),
                             {settingsFolder, ToQString(name), ToQString(value)}) == 0;
}

HeldSettingsWriter::HeldSettingsWriter(const QString& settingsFolder, const RegistryValues& values)
    : folder_(settingsFolder) {
    QStringList args = {settingsFolder, "--held"};
    for (const auto& [name, value] : values)
        args << ToQString(name) << ToQString(value);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(SETTINGS_WRITER), args);
    if (!process_.waitForStarted(-1))
        return;
    // Waits for one whole line; if a wait fails, such as when the process has ended, held_ stays
    // false.
    while (!process_.canReadLine())
        if (!process_.waitForReadyRead(-1))
            return;
    held_ = process_.readLine() == "held\n";
}

HeldSettingsWriter::~HeldSettingsWriter() {
    Finish();
}

bool HeldSettingsWriter::Finish() {
    if (process_.state() != QProcess::NotRunning) {
        // The empty file is the signal to go on; it is only made while the process still runs.
        QFile(folder_ + "/go on").open(QIODevice::WriteOnly);
        process_.waitForFinished(-1);
    }
    QFile::remove(folder_ + "/go on");
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}
