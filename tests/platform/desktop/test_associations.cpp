// The file associations of the desktop, as the alarm asks for the program
// that opens a sound file, and the file opened in it.
#include "platform/desktop/Associations.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A desktop of its own: the system's MIME database, and only the programs,
// lists and settings that a case writes. The view is asked in a process of
// its own with that desktop's folders.
class AssociationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists("/usr/share/mime/mime.cache"))
            GTEST_SKIP() << "the shared MIME database is not installed";
        wav = QMimeDatabase().mimeTypeForFile("x.wav", QMimeDatabase::MatchExtension);
        ASSERT_TRUE(wav.isValid());
    }

    // One case's desktop: files by their path under its folder, where "ROOT"
    // in a text stands for that folder; a file under "bin/" is a program.
    struct Desktop {
        std::map<QString, QByteArray> files;
        QByteArray currentDesktop = {};
    };
    // "1 value" or "0", one per key; the desktop's folder reads "ROOT".
    using Answers = std::vector<std::string>;

    static Answers Ask(const Desktop& desktop, const QStringList& keys) {
        QTemporaryDir root;
        EXPECT_TRUE(root.isValid());
        return Run(root, desktop, keys);
    }

    // Makes the desktop under `root` and runs the probe there with the
    // arguments; its output lines, the desktop's folder reading "ROOT". The
    // search path holds no program at all (no xdg-open either).
    static Answers Run(const QTemporaryDir& root, const Desktop& desktop,
                       const QStringList& arguments) {
        QDir dir(root.path());
        for (const char* sub : {"config", "etc", "data/applications", "sys", "path"})
            EXPECT_TRUE(dir.mkpath(sub));
        EXPECT_TRUE(QFile::link("/usr/share/mime", root.filePath("sys/mime")));
        for (const auto& [name, text] : desktop.files) {
            EXPECT_TRUE(dir.mkpath(QFileInfo(root.filePath(name)).path()));
            QFile file(root.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(text).replace("ROOT", root.path().toUtf8()));
            file.close();
            if (name.startsWith("bin/"))
                file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", root.path());
        env.insert("XDG_CONFIG_HOME", root.filePath("config"));
        env.insert("XDG_CONFIG_DIRS", root.filePath("etc"));
        env.insert("XDG_DATA_HOME", root.filePath("data"));
        env.insert("XDG_DATA_DIRS", root.filePath("sys"));
        env.insert("XDG_CURRENT_DESKTOP", desktop.currentDesktop);
        env.insert("PATH", root.filePath("path"));
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(ASSOCIATION_PROBE,
                    QStringList(arguments).replaceInStrings("ROOT", root.path()));
        EXPECT_TRUE(probe.waitForFinished(60000));
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        Answers answers;
        const QByteArray output =
            probe.readAllStandardOutput().replace(root.path().toUtf8(), "ROOT");
        for (const QByteArray& line : output.split('\n'))
            if (!line.isEmpty())
                answers.push_back(line.toStdString());
        return answers;
    }

    // A program in the desktop's folders, and its desktop entry.
    static std::pair<QString, QByteArray> Program(const QString& path) {
        return {"bin/" + path, "#!/bin/sh\n"};
    }
    static QByteArray Entry(const QByteArray& exec, const QByteArray& more = "") {
        return "[Desktop Entry]\nType=Application\nName=Player\nExec=" + exec + "\n" + more;
    }

    QMimeType wav;
};

TEST_F(AssociationsTest, TheDesktopsOwnChoiceGivesTheCommand) {
    const QByteArray type = wav.name().toUtf8();
    const QByteArray declares = "MimeType=" + type + ";\n";
    // What the desktop's database tool writes for the programs that declare
    // a type.
    const auto declared = [&](const QByteArray& ids) {
        return std::pair<QString, QByteArray>{"data/applications/mimeinfo.cache",
                                              "[MIME Cache]\n" + type + "=" + ids + "\n"};
    };
    const auto player = Program("My Player/play");
    const auto other = Program("other");
    const QByteArray playerExec = "\"ROOT/bin/My Player/play\" --queue %U";
    const QByteArray otherExec = "ROOT/bin/other %f";
    struct Case {
        const char* what;
        Desktop desktop;
        const char* command;  // of ".wav\shell\open\command"; nullptr: no program
    };
    const Case cases[] = {
        {"an installed program that declares the type",
         {{player,
           {"data/applications/player.desktop", Entry(playerExec, declares)},
           declared("player.desktop;")}},
         playerExec},
        {"an added association of a program that declares nothing",
         {{player,
           {"data/applications/player.desktop", Entry(playerExec)},
           {"config/mimeapps.list", "[Added Associations]\n" + type + "=player.desktop;\n"}}},
         playerExec},
        {"the default of the desktop's own list before the common one",
         {{player,
           other,
           {"data/applications/player.desktop", Entry(playerExec, declares)},
           {"data/applications/other.desktop", Entry(otherExec, declares)},
           declared("player.desktop;other.desktop;"),
           {"config/mimeapps.list", "[Default Applications]\n" + type + "=player.desktop\n"},
           {"config/testdesk-mimeapps.list",
            "[Default Applications]\n" + type + "=other.desktop\n"}},
          "TestDesk"},
         otherExec},
        {"a default that is not installed is passed over; vendor folders count",
         {{player,
           other,
           {"data/applications/vendor/player.desktop", Entry(playerExec, declares)},
           {"data/applications/other.desktop", Entry(otherExec, declares)},
           declared("other.desktop;vendor-player.desktop;"),
           {"etc/mimeapps.list",
            "[Default Applications]\n" + type + "=missing.desktop;vendor-player.desktop\n"}}},
         playerExec},
        {"a program that is not there does not count",
         {{{"data/applications/player.desktop", Entry(playerExec, declares)},
           declared("player.desktop;")}},
         nullptr},
        {"nothing installed", {}, nullptr},
    };
    for (const Case& c : cases) {
        const Answers answers =
            Ask(c.desktop, {".wav\\shell\\open\\command", ".WAV\\shell\\open\\command", ".wav",
                            wav.name() + "\\shell\\open\\command"});
        const std::string command = c.command ? std::string("1 ") + c.command : "0";
        const std::string extension = c.command ? "1 " + type.toStdString() : "0";
        EXPECT_EQ(answers, (Answers{command, command, extension, command})) << c.what;
    }
}

TEST_F(AssociationsTest, UnknownAndUnopenedExtensionsHaveNoKeys) {
    // Programs for sound files do not open ".rm" files, and nothing knows
    // ".qqzzvv"; malformed keys exist nowhere.
    const QByteArray type = wav.name().toUtf8();
    const Desktop desktop = {
        {Program("player"),
         {"data/applications/player.desktop",
          Entry("ROOT/bin/player %f", "MimeType=" + type + ";\n")},
         {"data/applications/mimeinfo.cache", "[MIME Cache]\n" + type + "=player.desktop;\n"}}};
    const Answers answers = Ask(desktop, {".rm", ".rm\\shell\\open\\command", ".qqzzvv",
                                          ".qqzzvv\\shell\\open\\command", ".", "", "wav", ".wav"});
    EXPECT_EQ(answers, (Answers{"0", "0", "0", "0", "0", "0", "0", "1 " + type.toStdString()}));
}

// A file opens in the program whose command the association gives, through
// the desktop's own launcher, also where no xdg-open is installed; a file
// that no program opens is told as not opened.
TEST_F(AssociationsTest, AFileOpensInTheProgramTheDesktopNames) {
    const QByteArray type = wav.name().toUtf8();
    const Desktop desktop = {
        {{"bin/player", "#!/bin/sh\nprintf '%s\\n' \"$@\" > ROOT/opened.txt\n"},
         {"data/applications/player.desktop",
          Entry("ROOT/bin/player %f", "MimeType=" + type + ";\n")},
         {"data/applications/mimeinfo.cache", "[MIME Cache]\n" + type + "=player.desktop;\n"},
         {"sounds/call.wav", "RIFF"},
         {"sounds/call.qqzzvv", "?"}}};
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(Run(root, desktop, {"--open", "ROOT/sounds/call.qqzzvv", "ROOT/sounds/call.wav"}),
              (Answers{"not opened", "opened"}));

    // The program runs on its own: wait until it has written its line.
    const QString opened = root.filePath("opened.txt");
    QFileSystemWatcher watcher({root.path()});
    QDeadlineTimer deadline(20000);
    QByteArray line;
    while (!line.endsWith('\n') && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        QFile file(opened);
        if (file.open(QIODevice::ReadOnly))
            line = file.readAll();
    }
    EXPECT_EQ(line.toStdString(), root.filePath("sounds/call.wav").toStdString() + "\n");
}

}  // namespace
