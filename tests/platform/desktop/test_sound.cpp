// The sound player on the desktop's sound server: a WAV file plays to its end
// while the program waits, and a file that does not play says why.
#include "platform/desktop/Sound.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/Sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A PCM WAV file of `frames` silent 16-bit mono frames at 8000 Hz.
std::string SilentWav(uint32_t frames) {
    auto le32 = [](uint32_t v) {
        return std::string{char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff),
                           char(v >> 24 & 0xff)};
    };
    auto le16 = [](uint16_t v) { return std::string{char(v & 0xff), char(v >> 8 & 0xff)}; };
    const uint32_t data = frames * 2;
    return "RIFF" + le32(36 + data) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) +
           le32(16000) + le16(2) + le16(16) + "data" + le32(data) + std::string(data, '\0');
}

using SoundTest = Sandbox;

// A sound server of the test's own: PulseAudio with only a null sink, in a
// folder of its own, so that a sound really plays, in real time, on any
// machine and with nobody hearing it.
class PrivateSoundServer {
public:
    // Empty when the server runs, else why it could not be started.
    QString Start() {
        const QString program = QStandardPaths::findExecutable("pulseaudio");
        if (program.isEmpty())
            return "the pulseaudio program is not installed";
        if (!folder_.isValid())
            return "no temporary folder";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            env.insert(name, folder_.path());
        env.remove("PULSE_SERVER");
        daemon_.setProcessEnvironment(env);
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        daemon_.start(program, {"--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
                                "--log-target=stderr", "--log-level=info",
                                "--load=module-native-protocol-unix socket=" + SocketPath() +
                                    " auth-anonymous=1",
                                "--load=module-null-sink"});
        if (!WaitForLog("Daemon startup complete"))
            return "the pulseaudio daemon did not start: " + log_.right(600);
        return {};
    }
    ~PrivateSoundServer() {
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(5000))
                daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }
    QString SocketPath() const { return folder_.filePath("native"); }
    // Reads the daemon's log until `text` shows, the daemon ends or ten
    // seconds pass without a line.
    bool WaitForLog(const QString& text) {
        for (;;) {
            log_ += QString::fromLocal8Bit(daemon_.readAll());
            if (log_.contains(text))
                return true;
            if (!daemon_.waitForReadyRead(10000))
                return false;
        }
    }
    const QString& Log() const { return log_; }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString log_;
};

TEST_F(SoundTest, AWavPlaysToItsEndAndNothingElseRunsMeanwhile) {
    PrivateSoundServer server;
    if (const QString why = server.Start(); !why.isEmpty())
        GTEST_SKIP() << "no private sound server, so no real playback: " << why.toStdString();
    EnvironmentGuard env;
    env.Set("PULSE_SERVER", "unix:" + server.SocketPath().toUtf8());
    // The client keeps its cookie in the sandbox, never in the user's home.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
        env.Set(name, QDir::currentPath().toUtf8());
    WriteFile("half.wav", SilentWav(4000));  // half a second at 8000 Hz

    // Whatever the program has pending must wait for the sound's end: a
    // timer that is due at once, and a call queued for the event loop.
    int ticks = 0;
    int calls = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    QMetaObject::invokeMethod(
        &timer, [&] { ++calls; }, Qt::QueuedConnection);

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Sound::PlayWav("half.wav"), "");
    EXPECT_GE(clock.elapsed(), 500);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(server.WaitForLog("\"Prayer call\" on null")) << server.Log().toStdString();

    // Afterwards they run as usual.
    QCoreApplication::processEvents();
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundTest, RealPlayerFailureTexts) {
    WriteFile("notes.wav", "this is no sound at all\r\n");
    const AnsiString notSound = Sound::PlayWav("notes.wav");
    EXPECT_EQ(notSound.rfind("Cannot play file notes.wav: ", 0), 0u) << notSound;

    EXPECT_EQ(Sound::PlayWav("missing.wav"), "Cannot open file missing.wav");
    QDir().mkdir("folder.wav");
    EXPECT_EQ(Sound::PlayWav("folder.wav").rfind("Cannot play file folder.wav: ", 0), 0u);

    // A sound that decodes, with the server out of reach: the wait ends
    // and the failure is told.
    EnvironmentGuard env;
    env.Set("PULSE_SERVER", "unix:/nonexistent/vidur-test/native");
    WriteFile("short.wav", SilentWav(80));
    const AnsiString noServer = Sound::PlayWav("short.wav");
    EXPECT_EQ(noServer.rfind("No sound server: ", 0), 0u) << noServer;
}

}  // namespace
