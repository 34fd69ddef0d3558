// The programs as a user gets them: installed into a prefix, listed in the
// desktop's menus, and started from there, in the root folder, by a user
// whose home holds nothing yet.
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder's files by name, each as its size and a digest of its bytes.
using Files = std::map<std::string, std::string>;

std::string Bytes(const fs::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

void Write(const fs::path& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string Digest(const std::string& bytes) {
    return std::to_string(bytes.size()) + " bytes, " +
           QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
               .toHex()
               .left(16)
               .toStdString();
}

Files ReadFolder(const fs::path& folder) {
    Files files;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = Digest(Bytes(entry.path()));
    return files;
}

// Every path under a folder, and what each holds.
Files ReadTree(const fs::path& root) {
    Files tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree[fs::relative(entry.path(), root).string()] =
            entry.is_regular_file() ? Digest(Bytes(entry.path())) : "folder";
    return tree;
}

// The data the build ships: the files of both programs and the alarm's sounds.
Files Shipped() {
    Files files = ReadFolder(SHIPPED_DATA_DIR);
    files.merge(ReadFolder(SHIPPED_DATA_DIR "/vidur"));
    return files;
}

// Runs a tool to its end; its exit code (-1 when it did not run or end) and
// everything it wrote.
int RunTool(const QString& program, const QStringList& arguments, std::string& output) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    const bool ended = tool.waitForFinished(300000);
    output = tool.readAll().toStdString();
    if (!ended || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    return tool.exitCode();
}

// An installed program that runs: what the window probe told of its windows,
// line by line ("shown<TAB>TfrmMain<TAB>Miravel v4.4<TAB>").
class Program {
public:
    Program(const QString& file, const QProcessEnvironment& environment,
            const QString& workingFolder) {
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(workingFolder);
        process_.start(file, {});
    }
    ~Program() { Stop(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Waits until the probe has told that the window showed or hid; false
    // when the program ends or a minute passes first.
    bool WaitFor(const char* what, const char* window) {
        const QDeadlineTimer deadline(60000);
        for (;;) {
            Read();
            for (const QStringList& line : lines_)
                if (line.value(0) == what && line.value(1) == window)
                    return true;
            if (process_.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
    }
    bool Running() const { return process_.state() == QProcess::Running; }
    // Waits for the program's own end: its exit code, -1 when it crashed or
    // ran on for a minute.
    int WaitForExit() {
        if (!process_.waitForFinished(60000) || process_.exitStatus() != QProcess::NormalExit)
            return -1;
        return process_.exitCode();
    }
    // What it wrote on standard error so far.
    std::string StandardError() {
        stderr_ += process_.readAllStandardError().toStdString();
        return stderr_;
    }
    // The message boxes shown so far, as "caption: text".
    std::vector<std::string> Boxes() {
        Read();
        std::vector<std::string> boxes;
        for (const QStringList& line : lines_)
            if (line.value(0) == "shown" && line.value(1) == "QMessageBox")
                boxes.push_back((line.value(2) + ": " + line.value(3)).toStdString());
        return boxes;
    }
    // Ends the program as the session's end does.
    void Stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(30000)) {
            process_.kill();
            process_.waitForFinished(30000);
        }
    }
    // What it wrote, for a failing test's message.
    std::string Log() {
        Read();
        QString log;
        for (const QStringList& line : lines_)
            log += line.join(" | ") + "\n";
        return log.toStdString() + StandardError() + process_.errorString().toStdString();
    }

private:
    void Read() {
        while (process_.canReadLine())
            lines_.push_back(QString::fromUtf8(process_.readLine()).chopped(1).split('\t'));
    }

    QProcess process_;
    std::vector<QStringList> lines_;
    std::string stderr_;
};

class InstalledPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        prefix = root_.filePath("prefix").toStdString();
        home = root_.filePath("home").toStdString();
        fs::create_directories(home);
        fs::create_directory(root_.filePath("runtime").toStdString());
        fs::permissions(root_.filePath("runtime").toStdString(), fs::perms::owner_all);
        std::string output;
        ASSERT_EQ(
            RunTool(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix.c_str()}, output), 0)
            << output;
        installed = ReadTree(prefix);
    }

    // Starts an installed program as the desktop's menu does: in the root
    // folder (or the one given), for a user with an empty home, headless,
    // with no session bus and no sound server (the start sound fails at
    // once, and none is started).
    std::unique_ptr<Program> Start(const char* program, const QString& folder = "/") const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "DISPLAY",
              "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_PLUGIN_PATH"})
            environment.remove(name);
        environment.insert("HOME", QString::fromStdString(home));
        environment.insert("XDG_RUNTIME_DIR", root_.filePath("runtime"));
        environment.insert("PULSE_SERVER", "unix:" + root_.filePath("no-sound-server"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_PLUGIN_PATH", WINDOW_PROBE_PLUGINS);
        environment.insert("QT_QPA_GENERIC_PLUGINS", "windowprobe");
        return std::make_unique<Program>(QString::fromStdString(prefix + "/bin/" + program),
                                         environment, folder);
    }
    fs::path UserFolder() const { return fs::path(home) / ".local/share/miravel"; }

    std::string prefix;
    std::string home;
    Files installed;  // the prefix as the installation left it

private:
    QTemporaryDir root_;
};

TEST_F(InstalledPrograms, EverythingLiesWhereTheDesktopLooks) {
    for (const char* file : {"bin/miravel", "bin/vidur", "share/applications/miravel.desktop",
                             "share/applications/vidur.desktop", "etc/xdg/autostart/vidur.desktop",
                             "share/icons/hicolor/scalable/apps/miravel.svg",
                             "share/icons/hicolor/scalable/apps/vidur.svg"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(prefix) / file)) << file;
    EXPECT_EQ(ReadFolder(fs::path(prefix) / "share/miravel"), Shipped());

    // Each program loads the prayer-time library installed with it.
    for (const char* program : {"bin/miravel", "bin/vidur"}) {
        std::string libraries;
        ASSERT_EQ(RunTool("ldd", {QString::fromStdString(prefix + "/" + program)}, libraries), 0)
            << libraries;
        const QString line = QString::fromStdString(libraries)
                                 .split('\n')
                                 .filter("libkestrun32.so")
                                 .value(0)
                                 .trimmed();
        const QString loaded = line.section(' ', 2, 2);
        EXPECT_FALSE(loaded.isEmpty()) << program << ": " << libraries;
        std::error_code missing;
        EXPECT_TRUE(
            fs::equivalent(loaded.toStdString(), prefix + "/lib/miravel/libkestrun32.so", missing))
            << program << ": " << line.toStdString();
    }
}

TEST_F(InstalledPrograms, TheDesktopEntriesAreValidAndNameWhatIsInstalled) {
    const struct {
        const char* entry;
        const char* categories;
        const char* program;
    } cases[] = {
        {"share/applications/miravel.desktop", "Office;Calendar;", "miravel"},
        {"share/applications/vidur.desktop", "Utility;Clock;", "vidur"},
        {"etc/xdg/autostart/vidur.desktop", "Utility;Clock;", "vidur"},
    };
    for (const auto& c : cases) {
        const fs::path entry = fs::path(prefix) / c.entry;
        std::string complaints;
        EXPECT_EQ(
            RunTool("desktop-file-validate", {QString::fromStdString(entry.string())}, complaints),
            0)
            << c.entry << ": " << complaints;
        EXPECT_EQ(complaints, "") << c.entry;

        std::map<std::string, std::string> keys;
        for (const QString& line : QString::fromStdString(Bytes(entry)).split('\n'))
            if (line.contains('='))
                keys[line.section('=', 0, 0).toStdString()] = line.section('=', 1).toStdString();
        EXPECT_EQ(keys["Categories"], c.categories) << c.entry;
        EXPECT_EQ(keys["Exec"], c.program) << c.entry;
        EXPECT_TRUE(fs::is_regular_file(fs::path(prefix) / "bin" / keys["Exec"])) << c.entry;
        EXPECT_TRUE(fs::is_regular_file(fs::path(prefix) / "share/icons/hicolor/scalable/apps" /
                                        (keys["Icon"] + ".svg")))
            << c.entry << ": " << keys["Icon"];
        for (const char* text : {"Name", "GenericName", "Comment"})
            EXPECT_NE(keys[text], "") << c.entry << ": " << text;
    }
}

TEST_F(InstalledPrograms, TheDiaryStartsInTheUsersOwnDataFolder) {
    const std::unique_ptr<Program> diary = Start("miravel");
    ASSERT_TRUE(diary->WaitFor("shown", "TfrmMain")) << diary->Log();
    // The start-up step after the splash has run as well.
    ASSERT_TRUE(diary->WaitFor("hidden", "TfrmSplash")) << diary->Log();
    EXPECT_TRUE(diary->Running()) << diary->Log();
    EXPECT_EQ(diary->Boxes(), std::vector<std::string>{});  // no "Cannot open events.dat file"

    EXPECT_EQ(ReadFolder(UserFolder()), Shipped());
    EXPECT_EQ(fs::status(UserFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(ReadTree(prefix), installed);
}

// Installed, a diary works in the user's data folder wherever it was
// started: one started from the root folder and one started from the home
// folder work on the same files, so the second ends and the first runs on.
TEST_F(InstalledPrograms, OneDiaryRunsOnTheUsersDataFolderWhereverItWasStarted) {
    const std::unique_ptr<Program> first = Start("miravel", "/");
    ASSERT_TRUE(first->WaitFor("shown", "TfrmMain")) << first->Log();

    const std::unique_ptr<Program> second = Start("miravel", QString::fromStdString(home));
    EXPECT_EQ(second->WaitForExit(), 0) << second->Log();
    const std::string folder = fs::canonical(UserFolder()).string();
    EXPECT_NE(second->StandardError().find("miravel: the diary of the folder " + folder +
                                           " already runs"),
              std::string::npos)
        << second->Log();
    EXPECT_TRUE(first->Running()) << first->Log();
}

TEST_F(InstalledPrograms, TheAlarmStaysUpAndKeepsItsScheduleInTheUsersOwnDataFolder) {
    const std::unique_ptr<Program> alarm = Start("vidur");
    // Headless there is no notification area, so its window shows.
    ASSERT_TRUE(alarm->WaitFor("shown", "TfrmMain")) << alarm->Log();
    // The start sound it found in its folder tried to play, with no server.
    ASSERT_TRUE(alarm->WaitFor("shown", "QMessageBox")) << alarm->Log();
    EXPECT_TRUE(alarm->Running()) << alarm->Log();
    for (const std::string& box : alarm->Boxes())
        EXPECT_EQ(box.rfind("Message: No sound server", 0), 0u) << box;

    EXPECT_TRUE(fs::is_regular_file(UserFolder() / "sched.dat"));
    // Never beside the program.
    EXPECT_EQ(ReadTree(prefix), installed);
}

TEST_F(InstalledPrograms, ASecondStartKeepsTheUsersFilesByteForByte) {
    // Each program starts only when the other has ended.
    const struct {
        const char* program;
        const char* what;
        const char* window;  // shows or hides when its start is done
    } starts[] = {{"miravel", "hidden", "TfrmSplash"}, {"vidur", "shown", "TfrmMain"}};
    for (const auto& s : starts) {
        const std::unique_ptr<Program> first = Start(s.program);
        ASSERT_TRUE(first->WaitFor(s.what, s.window)) << s.program << ": " << first->Log();
    }

    // The user's own data: an event of their own, their home as the first
    // place, a call of their own; and the start-up message deleted.
    std::string events = Bytes(UserFolder() / "events.dat");
    events.replace(2, 13, "My own event", 13);
    Write(UserFolder() / "events.dat", events);
    std::string places = Bytes(UserFolder() / "kestrun32.dat");
    places.replace(0, 8, "My home", 8);
    Write(UserFolder() / "kestrun32.dat", places);
    Write(UserFolder() / "azan1.wav", Bytes(UserFolder() / "end.wav"));
    fs::remove(UserFolder() / "msg.dat");
    Files expected = ReadFolder(UserFolder());
    expected["msg.dat"] = Shipped()["msg.dat"];  // a file the user lacks comes back

    for (const auto& s : starts) {
        const std::unique_ptr<Program> second = Start(s.program);
        ASSERT_TRUE(second->WaitFor(s.what, s.window)) << s.program << ": " << second->Log();
    }
    const Files after = ReadFolder(UserFolder());
    for (const auto& [name, digest] : expected) {
        ASSERT_TRUE(after.count(name)) << name;
        EXPECT_EQ(after.at(name), digest) << name;
    }
}

}  // namespace

// The Debian package, written as `make package` writes it, into a folder of
// the test's own.
TEST(DebianPackage, HoldsTheInstalledFilesAndDependsOnWhatTheProgramsLink) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::string output;
    ASSERT_EQ(
        RunTool(CPACK_COMMAND,
                {"-G", "DEB", "--config", BUILD_DIR "/CPackConfig.cmake", "-B", folder.path()},
                output),
        0)
        << output;
    const QStringList packages = QDir(folder.path()).entryList({"*.deb"}, QDir::Files);
    ASSERT_EQ(packages.size(), 1) << output;
    const QString package = folder.filePath(packages.front());

    std::string contents;
    ASSERT_EQ(RunTool("dpkg-deb", {"--contents", package}, contents), 0) << contents;
    for (const char* file :
         {"./usr/bin/miravel", "./usr/bin/vidur", "./usr/lib/miravel/libkestrun32.so",
          "./usr/share/miravel/events.dat", "./usr/share/miravel/azan1.wav",
          "./usr/share/applications/miravel.desktop", "./usr/share/applications/vidur.desktop",
          "./usr/share/icons/hicolor/scalable/apps/vidur.svg", "./etc/xdg/autostart/vidur.desktop"})
        EXPECT_NE(contents.find(std::string(" ") + file + "\n"), std::string::npos) << file;

    // The dependencies are read from the libraries the programs link.
    std::string depends;
    ASSERT_EQ(RunTool("dpkg-deb", {"--field", package, "Depends"}, depends), 0) << depends;
    for (const char* library : {"libqt6widgets6", "libqt6svg6", "libsndfile1", "libpulse0"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << ": " << depends;

    std::string conffiles;
    ASSERT_EQ(RunTool("dpkg-deb", {"--info", package, "conffiles"}, conffiles), 0) << conffiles;
    EXPECT_EQ(conffiles, "/etc/xdg/autostart/vidur.desktop\n");
}
