#include "calendar/Misri.h"
#include "calendar/Projglob.h"
#include "platform/core/Clock.h"
#include "platform/desktop/Associations.h"
#include "platform/desktop/Sound.h"
#include "platform/widgets/StringGrid.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/FixedPrayerTimes.h"
#include "tests/support/GridClicks.h"
#include "tests/support/Keyboard.h"
#include "tests/support/OtherProgram.h"
#include "tests/vidur/AlarmSandbox.h"
#include "vidur/AzanForm.h"
#include "vidur/Schedule.h"
#include "vidur/SetWaqt.h"
#include "vidur/SoundFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class AlarmTimerTest : public AlarmSandbox {
protected:
    void SetUp() override {
        AlarmSandbox::SetUp();
        env.Set("TZ", "Europe/Berlin");
        programFolder = QDir::currentPath();
        Setting("Location", "Mumbai, India");
        Setting("AutoUpdate", "0");
        Setting("DayLightSavings", "0");
    }
    void Create(const std::string& schedule) {
        WriteFile("sched.dat", schedule);
        form = std::make_unique<TfrmMain>();
    }
    // One tick of the timer at the time given (today).
    void TickAt(int hour, int minute, int second) {
        SetToday(2026, 12, 10, hour, minute, second);
        form->tmrMainTimer();
    }
    AnsiString Marked() const {
        for (int row = 1; row < 50; ++row)
            if (Grid()->Cell(9, row) == "1")
                return Grid()->Cell(0, row);
        return "";
    }

    // The Hijri date of the day as the announcements write it.
    static AnsiString HijriDate(QDate day) {
        return TMisri(EncodeDate(day.year(), day.month(), day.day())).Format(0);
    }
    AnsiString Caption() const { return FromQString(form->windowTitle()); }

    EnvironmentGuard env;
    FixedPrayerTimes times;
    QString programFolder;
};

// Midnight plus 300 minutes: 05:00:00; plus 300.5: 05:00:30.
const char* const kTwoEarlyEvents = "\"Five\",M,300,five.wav,1,354,1,1\r\n"
                                    "\"Half past\",F,13,half.wav,1,354,1,2\r\n";

TEST_F(AlarmTimerTest, AnEventSoundsAtTheFirstTickAfterItsSecond) {
    SetToday(2026, 12, 10, 4, 59, 0);
    Create(kTwoEarlyEvents);  // Fajr 04:48 + 13 min = 05:01:00
    ASSERT_EQ(Marked(), "Five");
    TickAt(5, 0, 0);
    EXPECT_TRUE(player.played.empty());
    TickAt(5, 0, 45);
    EXPECT_EQ(player.played, std::vector<AnsiString>{"five.wav"});
    EXPECT_EQ(Marked(), "Half past");
    EXPECT_TRUE(form->tmrMain->isActive());
}

// The tick that sounds the first of two calls 30 seconds apart comes after
// the second one's time: the second, not yet heard, sounds at the next tick.
TEST_F(AlarmTimerTest, AnEventPassedDuringTheTickBeforeSoundsAtTheNext) {
    times.prayers[0] = (18030 + 0.5) / 86400;  // Fajr at 05:00:30
    SetToday(2026, 12, 10, 4, 59, 0);
    Create("\"Five\",M,300,five.wav,1,354,1,1\r\n"
           "\"Thirty later\",F,0,late.wav,1,354,1,2\r\n");
    ASSERT_EQ(Grid()->Cell(4, 2), "18030");
    TickAt(5, 0, 40);
    EXPECT_EQ(player.played, std::vector<AnsiString>{"five.wav"});
    EXPECT_EQ(Marked(), "Thirty later");
    TickAt(5, 1, 25);
    EXPECT_EQ(player.played, (std::vector<AnsiString>{"five.wav", "late.wav"}));
    // Each has sounded once today: tomorrow's first is marked now.
    EXPECT_TRUE(form->nextIsTomorrow);
    EXPECT_EQ(Marked(), "Five");
    TickAt(5, 2, 10);
    EXPECT_EQ(player.played.size(), 2u);
}

TEST_F(AlarmTimerTest, AnEventThatPassesAcrossMidnightSoundsAfterIt) {
    struct Tick {
        int day, hour, minute, second;
        std::vector<AnsiString> played;  // all played so far
        const char* marked;
    };
    struct Case {
        const char* what;
        int isha;  // second of the day
        int delta;
        std::vector<Tick> ticks;
    };
    const std::vector<AnsiString> late = {"late.wav"};
    const std::vector<AnsiString> both = {"late.wav", "night.wav"};
    const Case cases[] = {
        {"in the last seconds of the day",
         86390,
         0,
         {{10, 23, 59, 40, {}, "Late"},
          {11, 0, 0, 25, late, "Half past midnight"},
          {11, 0, 30, 10, both, "Late"}}},
        {"with an offset past midnight",
         84600,
         45,
         {{10, 23, 59, 40, {}, "Late"},
          {11, 0, 0, 25, {}, "Late"},
          {11, 0, 15, 20, late, "Half past midnight"},
          {11, 0, 30, 10, both, "Late"}}},
    };
    for (const Case& c : cases) {
        player.played.clear();
        times.prayers[5] = (c.isha + 0.5) / 86400;
        SetToday(2026, 12, 10, 23, 59, 30);
        Create("\"Late\",I," + std::to_string(c.delta) +
               ",late.wav,1,354,1,1\r\n"
               "\"Half past midnight\",M,30,night.wav,1,354,1,2\r\n");
        ASSERT_EQ(Marked(), "Late") << c.what;
        for (const Tick& t : c.ticks) {
            SetToday(2026, 12, t.day, t.hour, t.minute, t.second);
            form->tmrMainTimer();
            EXPECT_EQ(player.played, t.played) << c.what << " " << t.hour << ":" << t.minute;
            EXPECT_EQ(Marked(), t.marked) << c.what << " " << t.hour << ":" << t.minute;
            EXPECT_FALSE(form->nextIsTomorrow) << c.what;
        }
        form.reset();
        schedList.reset();
    }
}

TEST_F(AlarmTimerTest, AfterMidnightTheDayIsComputedAgain) {
    // The first tick of the new day recomputes it, in the first two minutes
    // or, after a sleep, later.
    for (const QTime first : {QTime(0, 1, 0), QTime(0, 2, 30)}) {
        SetToday(2026, 12, 10, 23, 0, 0);
        Create(kTwoEarlyEvents);
        ASSERT_TRUE(form->nextIsTomorrow);
        const std::size_t asked = times.requests.size();
        Clock::SetFixed(QDateTime(QDate(2026, 12, 11), first));
        form->tmrMainTimer();
        EXPECT_GT(times.requests.size(), asked) << qPrintable(first.toString());
        EXPECT_FALSE(form->nextIsTomorrow);
        EXPECT_EQ(Marked(), "Five");
        EXPECT_TRUE(player.played.empty());
        form.reset();
        schedList.reset();
    }
}

// The computer sleeps and wakes up: the clock jumps from one tick to the
// next. The day is computed again for the day it woke up on; a call more
// than ten minutes late is passed over in silence, a call up to ten minutes
// late still sounds.
TEST_F(AlarmTimerTest, AfterASleepTheDayIsComputedAgainAndOnlyRecentCallsSound) {
    times.prayers[2] = (45600 + 0.5) / 86400;  // Zohr at 12:40
    // Fajr 04:48, Zohr 12:40, Maghrib 18:00, Isha 19:12, every day.
    const char* const schedule = "\"Fajr\",F,0,fajr.wav,1,354,1,1\r\n"
                                 "\"Zohr\",Z,0,zohr.wav,1,354,1,2\r\n"
                                 "\"Maghrib\",S,0,maghrib.wav,1,354,1,3\r\n"
                                 "\"Isha\",I,0,isha.wav,1,354,1,4\r\n";
    struct Case {
        const char* what;
        int startHour;  // on 17 March, with a first tick then
        const char* markedAtStart;
        int day, hour, minute;  // of March: the first tick after the sleep
        const char* played;     // then; "" nothing
        const char* next;       // announced then, for 18 March
    };
    const Case cases[] = {
        {"tomorrow's Fajr marked, up at noon", 20, "Fajr", 18, 12, 30, "", "Zohr at 12:40:00"},
        {"tomorrow's Fajr marked, up 2 min. after it", 20, "Fajr", 18, 4, 50, "fajr.wav",
         "Zohr at 12:40:00"},
        {"Isha marked, up the next morning", 19, "Isha", 18, 7, 0, "", "Zohr at 12:40:00"},
        {"Isha marked, up 11 min. after it", 19, "Isha", 17, 19, 23, "", "Fajr at 04:48:00"},
        {"Isha marked, up 10 min. after it", 19, "Isha", 17, 19, 22, "isha.wav",
         "Fajr at 04:48:00"},
        {"Maghrib marked, up 3 min. after Isha", 17, "Maghrib", 17, 19, 15, "isha.wav",
         "Fajr at 04:48:00"},
    };
    const QDate day18(2026, 3, 18);
    for (const Case& c : cases) {
        player.played.clear();
        SetToday(2026, 3, 17, c.startHour, 0, 0);
        Create(schedule);
        form->tmrMainTimer();
        ASSERT_EQ(Marked(), c.markedAtStart) << c.what;
        SetToday(2026, 3, c.day, c.hour, c.minute, 0);
        form->tmrMainTimer();
        EXPECT_EQ(player.played,
                  *c.played ? std::vector<AnsiString>{c.played} : std::vector<AnsiString>{})
            << c.what;
        const AnsiString next = c.next;
        EXPECT_EQ(Caption(), "Next: " + next + ", " + HijriDate(day18)) << c.what;
        EXPECT_EQ(Marked(), next.substr(0, next.find(' '))) << c.what;
        EXPECT_EQ(form->nextIsTomorrow, c.day == 17) << c.what;
        form.reset();
        schedList.reset();
    }
}

// The day's Zohr sounds after such a sleep, at its time.
TEST_F(AlarmTimerTest, AfterASleepOverMidnightTheNewDaysCallsSound) {
    times.prayers[2] = (45600 + 0.5) / 86400;  // Zohr at 12:40
    SetToday(2026, 3, 17, 20, 30, 0);
    Create("\"Fajr\",F,0,fajr.wav,1,354,1,1\r\n\"Zohr\",Z,0,zohr.wav,1,354,1,2\r\n");
    SetToday(2026, 3, 18, 12, 30, 0);
    form->tmrMainTimer();
    SetToday(2026, 3, 18, 12, 40, 30);
    form->tmrMainTimer();
    EXPECT_EQ(player.played, std::vector<AnsiString>{"zohr.wav"});
}

// Where clocks jump at 02:00 the nightly window never comes on the day of
// the spring change: the first tick in the new time takes the daylight hour
// in; in autumn it takes it out again.
TEST_F(AlarmTimerTest, TheDaylightChangeIsTakenAtTheFirstTickInTheNewTime) {
    times.prayers[0] = (13680 + 0.5) / 86400;  // Fajr at 03:48 standard time, 04:48 in summer
    struct Case {
        const char* zone;
        QDate day;
        bool summerAfter;
        const char* fajr;  // announced after the change
        std::vector<QTime> silent;
        QTime sounds;
    };
    // From the first tick in the new time to the hour before Fajr.
    const std::vector<QTime> spring = {{3, 0, 30}, {3, 1, 15}, {3, 5, 0}, {3, 48, 30}};
    const Case cases[] = {
        {"Europe/Berlin", {2026, 3, 29}, true, "04:48:00", spring, {4, 48, 30}},
        {"America/New_York", {2026, 3, 8}, true, "04:48:00", spring, {4, 48, 30}},
        {"Europe/Berlin", {2026, 10, 25}, false, "03:48:00", {{3, 0, 30}, {3, 1, 15}}, {3, 48, 30}},
    };
    Setting("AutoUpdate", "1");
    for (const Case& c : cases) {
        env.Set("TZ", c.zone);
        player.played.clear();
        Clock::SetFixed(QDateTime(c.day, QTime(1, 59, 0)));
        Create("\"Fajr\",F,0,fajr.wav,1,354,1,1\r\n");
        ASSERT_EQ(form->daylight, !c.summerAfter) << c.zone;
        Clock::SetFixed(QDateTime(c.day, QTime(1, 59, 45)));
        form->tmrMainTimer();
        for (const QTime& t : c.silent) {
            Clock::SetFixed(QDateTime(c.day, t));
            form->tmrMainTimer();
            const std::string when = std::string(c.zone) + " " + qPrintable(t.toString());
            EXPECT_EQ(form->daylight, c.summerAfter) << when;
            EXPECT_EQ(ReadSettingString("DayLightSavings", ""), c.summerAfter ? "1" : "0") << when;
            EXPECT_EQ(Caption(), "Next: Fajr at " + AnsiString(c.fajr) + ", " + HijriDate(c.day))
                << when;
            EXPECT_TRUE(player.played.empty()) << when;
        }
        Clock::SetFixed(QDateTime(c.day, c.sounds));
        form->tmrMainTimer();
        EXPECT_EQ(player.played, std::vector<AnsiString>{"fajr.wav"}) << c.zone;
        form.reset();
        schedList.reset();
    }
}

// Each entry sounds once on each day of its period, at the moment its base
// time and offset give on that day, across midnight, through the nights the
// clocks change and after the clock is set back. The clock runs from moment
// to moment with a tick every 45 seconds, as the timer's.
TEST_F(AlarmTimerTest, EachEntrySoundsOnceOnItsDay) {
    struct Leg {
        QDateTime from, to;  // the clock is set to `from`, then ticks on to `to`
    };
    struct Case {
        const char* what;
        const char* zone;
        const char* autoUpdate;
        int fajr, isha;  // seconds of the day, without the daylight hour
        std::string schedule;
        std::vector<Leg> legs;
        std::vector<std::string> heard;  // "file day hh:mm:ss" as the clock showed
    };
    const auto at = [](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute));
    };
    const std::string fiveCalls = "\"Fajr\",F,0,fajr.wav,1,354,1,1\r\n"
                                  "\"Zohr\",Z,0,zohr.wav,1,354,1,2\r\n"
                                  "\"Asr\",A,0,asr.wav,1,354,1,3\r\n"
                                  "\"Maghrib\",S,0,maghrib.wav,1,354,1,4\r\n"
                                  "\"Isha\",I,0,isha.wav,1,354,1,5\r\n";
    // Midnight +150 is 02:30, in the hour the clocks skip in spring and
    // repeat in autumn; Fajr at 03:48 is at 04:48 with the daylight hour.
    const std::string halfPastTwo = "\"Half past two\",M,150,two.wav,1,354,1,1\r\n"
                                    "\"Fajr\",F,0,fajr.wav,1,354,1,2\r\n";
    const Case cases[] = {
        {"Fajr -400 and Midnight -10 fall on the evening before",
         "Asia/Karachi",
         "0",
         17280,  // Fajr 04:48 -400 min.: 22:08 the evening before
         69120,
         "\"Early\",F,-400,early.wav,1,354,1,1\r\n\"Before midnight\",M,-10,eve.wav,1,354,1,2\r\n",
         {{at(12, 10, 21, 0), at(12, 11, 23, 0)}},
         {"early.wav 10 22:08:15", "eve.wav 10 23:50:15", "early.wav 11 22:08:15"}},
        {"Isha +300 falls after the next day's Midnight +30",
         "Asia/Karachi",
         "0",
         17280,
         73440,  // Isha 20:24 +300 min.: 01:24 the next day
         "\"Late Isha\",I,300,isha.wav,1,354,1,1\r\n\"Half past midnight\",M,30,night.wav,1,354,1,"
         "2\r\n",
         {{at(12, 10, 21, 0), at(12, 12, 2, 0)}},
         {"night.wav 11 00:30:45", "isha.wav 11 01:24:45", "night.wav 12 00:30:45",
          "isha.wav 12 01:24:45"}},
        {"the autumn night repeats 02:30, with AutoUpdate on",
         "Europe/Berlin",
         "1",
         13680,
         69120,
         halfPastTwo,
         {{at(10, 24, 23, 0), at(10, 25, 5, 0)}},
         {"two.wav 25 02:30:45", "fajr.wav 25 03:48:45"}},
        {"the autumn night repeats 02:30, with AutoUpdate off",
         "Europe/Berlin",
         "0",
         13680,
         69120,
         halfPastTwo,
         {{at(10, 24, 23, 0), at(10, 25, 5, 0)}},
         {"two.wav 25 02:30:45", "fajr.wav 25 03:48:45"}},
        {"the spring night skips 02:30: it sounds as the clock jumps past it",
         "Europe/Berlin",
         "1",
         13680,
         69120,
         halfPastTwo,
         {{at(3, 28, 23, 0), at(3, 29, 5, 0)}},
         {"two.wav 29 03:00:45", "fajr.wav 29 04:48:45"}},
        {"a clock set back by a day sounds the rest of that day",
         "Asia/Karachi",
         "0",
         17280,
         69120,
         fiveCalls,
         {{at(12, 11, 4, 0), at(12, 11, 13, 0)}, {at(12, 10, 13, 0), at(12, 11, 5, 0)}},
         {"fajr.wav 11 04:48:45", "zohr.wav 11 12:00:45", "asr.wav 10 15:36:45",
          "maghrib.wav 10 18:00:45", "isha.wav 10 19:12:45", "fajr.wav 11 04:48:45"}},
        {"a clock set back by seconds sounds nothing twice",
         "Asia/Karachi",
         "0",
         17280,
         69120,
         fiveCalls,
         {{at(12, 10, 11, 59), at(12, 10, 12, 1)},
          {QDateTime(QDate(2026, 12, 10), QTime(12, 0, 10)), at(12, 10, 12, 30)}},
         {"zohr.wav 10 12:00:30"}},
    };
    for (const Case& c : cases) {
        times.prayers[0] = (c.fajr + 0.5) / 86400;
        times.prayers[5] = (c.isha + 0.5) / 86400;
        env.Set("TZ", c.zone);
        Setting("AutoUpdate", c.autoUpdate);
        Setting("DayLightSavings", "0");
        player.played.clear();
        player.when.clear();
        for (std::size_t leg = 0; leg < c.legs.size(); ++leg) {
            const qint64 from = c.legs[leg].from.toSecsSinceEpoch();
            Clock::SetFixed(QDateTime::fromSecsSinceEpoch(from));
            if (leg == 0)
                Create(c.schedule);
            for (qint64 t = from; t <= c.legs[leg].to.toSecsSinceEpoch(); t += 45) {
                Clock::SetFixed(QDateTime::fromSecsSinceEpoch(t));
                form->tmrMainTimer();
            }
        }
        std::vector<std::string> heard;
        for (std::size_t i = 0; i < player.played.size(); ++i)
            heard.push_back(player.played[i] + " " +
                            player.when[i].toString("dd hh:mm:ss").toStdString());
        EXPECT_EQ(heard, c.heard) << c.what;
        form.reset();
        schedList.reset();
    }
}

// The announcement names the moment the call sounds and the date of the day
// whose times give it: the day after for a call before midnight, the day
// before for one after it.
TEST_F(AlarmTimerTest, TheAnnouncementNamesTheCallsOwnDay) {
    struct Case {
        const char* zone;
        QDateTime now;
        std::string line;
        const char* announced;  // with the date of `day`
        QDate day;
    };
    const Case cases[] = {
        {"Asia/Karachi", QDateTime(QDate(2026, 12, 10), QTime(21, 0)),
         "\"Early\",F,-400,a.wav,1,354,1,1\r\n", "Next: Early at 22:08:00", QDate(2026, 12, 11)},
        {"Asia/Karachi", QDateTime(QDate(2026, 12, 11), QTime(0, 5)),
         "\"Late Isha\",I,300,a.wav,1,354,1,1\r\n", "Next: Late Isha at 00:12:00",
         QDate(2026, 12, 10)},
        {"Europe/Berlin", QDateTime(QDate(2026, 3, 29), QTime(1, 30)),
         "\"Half past two\",M,150,a.wav,1,354,1,1\r\n", "Next: Half past two at 03:00:00",
         QDate(2026, 3, 29)},
    };
    for (const Case& c : cases) {
        env.Set("TZ", c.zone);
        Clock::SetFixed(c.now);
        Create(c.line);
        const AnsiString text = c.announced + AnsiString(", ") + HijriDate(c.day);
        EXPECT_EQ(Caption(), text);
        EXPECT_EQ(TrayTip(*TrayIconOf(*form)), text);
        form.reset();
        schedList.reset();
    }
}

TEST_F(AlarmTimerTest, TheTwoOClockWindowReadsThePlaceAgain) {
    SetToday(2026, 12, 10, 1, 0, 0);
    Create(kTwoEarlyEvents);
    struct Case {
        int minute, second;
        bool reread;
    };
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {1, 59, true}, {2, 0, false}};
    for (const Case& c : cases) {
        Setting("Location", "Pune");
        form->findChild<QLabel*>("lblLocation")->setText("old");
        TickAt(2, c.minute, c.second);
        EXPECT_EQ(form->findChild<QLabel*>("lblLocation")->text() == "Pune", c.reread)
            << c.minute << ":" << c.second;
    }
}

// The diary (or a text editor) changes the place and the daylight choice
// while the alarm runs; with "AutoUpdate" off the 02:00 reading takes both.
TEST_F(AlarmTimerTest, TheTwoOClockReadingSeesTheOtherProgramsSettings) {
    SetToday(2026, 12, 10, 1, 0, 0);
    Create(kTwoEarlyEvents);
    ASSERT_EQ(form->findChild<QLabel*>("lblLocation")->text(), "Mumbai, India");
    ASSERT_FALSE(form->daylight);
    ASSERT_TRUE(WriteSettingInOtherProgram(SettingsFolder(), "Location", "Pune"));
    ASSERT_TRUE(WriteSettingInOtherProgram(SettingsFolder(), "DayLightSavings", "1"));
    TickAt(2, 1, 0);
    EXPECT_EQ(form->findChild<QLabel*>("lblLocation")->text(), "Pune");
    EXPECT_TRUE(form->daylight);
    EXPECT_EQ(form->findChild<QLabel*>("lblDaylight")->text(), "ON. (AutoUpdate is NOT enabled.)");
}

// A sound file's path is a file-system name from the open dialog through
// sched.dat to the call. One whose letters the schedule file can store keeps
// them; one it cannot store is refused in the editor, with the letters named,
// and a hand-written line with such a path is named at the start: no call
// fails for it.
TEST_F(AlarmTimerTest, ASoundFileKeepsItsNameFromTheDialogToTheCall) {
    ASSERT_TRUE(QDir().mkdir("sounds"));
    const QString priere = QDir::current().filePath(QString::fromUtf8("sounds/Pri\xC3\xA8re.wav"));
    const QString azan =
        QDir::current().filePath(QString::fromUtf8("sounds/\xD8\xA3\xD8\xB0\xD8\xA7\xD9\x86.wav"));
    for (const QString& path : {priere, azan}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    SetToday(2026, 12, 10, 4, 0, 0);
    Create("");
    const auto add = [&](const QString& chosen) {
        responder->QueueForm([&](TForm& f) {
            f.findChild<QLineEdit*>("txtName")->setText("Call");
            responder->QueuePath(chosen);
            f.findChild<QPushButton*>("btnBrowse")->click();
            if (f.findChild<QLineEdit*>("txtPath")->text().isEmpty())
                f.findChild<QPushButton*>("btnCancel")->click();
            else
                f.findChild<QPushButton*>("btnOk")->click();
            return f.ModalResult();
        });
        form->AddNewRecord1->trigger();
    };

    add(azan);
    std::vector<AnsiString> boxes;
    for (const BoxRequest& box : responder->Boxes())
        if (box.kind == BoxRequest::Kind::Message)
            boxes.push_back(box.caption + ": " + box.text);
    EXPECT_EQ(
        boxes,
        std::vector<AnsiString>{
            "Error: The path of the file you chose holds letters that the schedule file cannot "
            "store, as it keeps its paths in the Western European (Windows-1252) character "
            "set: U+0623 U+0630 U+0627 U+0646. Choose another file, or give this one and its "
            "folders names without these letters."});
    EXPECT_TRUE(schedList->empty());

    add(priere);  // 15 minutes before Fajr: 04:33
    ASSERT_EQ(schedList->size(), 1u);
    EXPECT_NE(ReadFile("sched.dat").find(FromQString(priere)), std::string::npos);
    form.reset();
    schedList.reset();
    Create(ReadFile("sched.dat"));
    TickAt(4, 33, 30);
    ASSERT_EQ(player.played.size(), 1u);
    EXPECT_EQ(ToQString(player.played[0]), priere);
    EXPECT_TRUE(QFileInfo(ToQString(player.played[0])).isFile());

    // Written by hand in UTF-8: named at the start, silent at its time.
    responder->Clear();
    player.played.clear();
    form.reset();
    schedList.reset();
    SetToday(2026, 12, 10, 4, 0, 0);
    Create("\"Azan\",F,-15,\"" + azan.toStdString() + "\",1,354,1,1\r\n");
    ASSERT_EQ(responder->Texts().size(), 1u);
    EXPECT_NE(responder->Texts()[0].find("U+0623 U+0630 U+0627 U+0646"), AnsiString::npos);
    TickAt(4, 33, 30);
    EXPECT_TRUE(player.played.empty());
    EXPECT_EQ(responder->Texts().size(), 1u);
}

TEST_F(AlarmTimerTest, WavFilesPlayOtherFilesGoToTheDesktop) {
    Create("");
    QDir::setCurrent(QDir::tempPath());
    for (const char* wav : {"azan1.wav", "LOUD.WAV", "Soft.Wav", "sounds/x.wav"})
        PlaySoundFile(form.get(), wav);
    EXPECT_EQ(player.played,
              (std::vector<AnsiString>{"azan1.wav", "LOUD.WAV", "Soft.Wav", "sounds/x.wav"}));
    PlaySoundFile(form.get(), "SalaamAa.rm");
    PlaySoundFile(form.get(), "noextension");
    EXPECT_EQ(shell->documents, (std::vector<AnsiString>{"SalaamAa.rm", "noextension"}));
    EXPECT_EQ(QDir::currentPath(), programFolder);
}

TEST_F(AlarmTimerTest, AWavThatCannotPlayShowsItsTextAndCountsAsSounded) {
    SetToday(2026, 12, 10, 4, 59, 0);
    Create(kTwoEarlyEvents);
    player.failure = "The specified file cannot be played";
    TickAt(5, 0, 10);
    ASSERT_EQ(responder->Boxes().size(), 1u);
    EXPECT_EQ(responder->Boxes()[0].caption, "Message");
    EXPECT_EQ(responder->Boxes()[0].text, "The specified file cannot be played");
    EXPECT_EQ(Marked(), "Half past");
}

TEST_F(AlarmTimerTest, AFileNoProgramOpensIsToldAndCountsAsSounded) {
    SetToday(2026, 12, 10, 4, 59, 0);
    Create("\"Naat\",M,300,SalaamAa.rm,1,354,1,1\r\n"
           "\"Half past\",F,13,half.wav,1,354,1,2\r\n");
    shell->canOpen = false;
    TickAt(5, 0, 10);
    EXPECT_EQ(shell->documents, std::vector<AnsiString>{"SalaamAa.rm"});
    ASSERT_EQ(responder->Boxes().size(), 1u);
    EXPECT_EQ(responder->Boxes()[0].caption, "Message");
    EXPECT_EQ(responder->Boxes()[0].text,
              "Cannot open file SalaamAa.rm: no program could be started for it");
    EXPECT_EQ(Marked(), "Half past");
}

TEST_F(AlarmTimerTest, EditingARowBelowTheEventsIsRefused) {
    Create(kTwoEarlyEvents);
    DoubleClickCell(Grid(), 0, 20);
    Grid()->SetCurrent(0, 30);
    form->EditRecord1->trigger();
    EXPECT_EQ(responder->Texts(), (std::vector<AnsiString>{"Please select a row to edit.",
                                                           "Please select a row to edit."}));
    EXPECT_EQ(responder->Boxes()[0].caption, "Error");
    EXPECT_EQ(responder->ModalCount(), 0);
}

TEST_F(AlarmTimerTest, CancelChangesNothingOkSavesAndRecomputes) {
    WriteFile("five.wav", "RIFF");
    SetToday(2026, 12, 10, 4, 0, 0);
    Create(kTwoEarlyEvents);
    const AnsiString file = ReadFile("sched.dat");
    responder->QueueForm([](TForm& f) {
        f.findChild<QLineEdit*>("txtName")->setText("Changed");
        f.findChild<QPushButton*>("btnCancel")->click();
        return f.ModalResult();
    });
    DoubleClickCell(Grid(), 0, 1);
    EXPECT_EQ(ReadFile("sched.dat"), file);
    EXPECT_EQ(Grid()->Cell(0, 1), "Five");
    EXPECT_STREQ((*schedList)[0]->name, "Five");

    responder->QueueForm([](TForm& f) {
        f.findChild<QLineEdit*>("txtName")->setText("Changed");
        f.findChild<QPushButton*>("btnOk")->click();
        return f.ModalResult();
    });
    DoubleClickCell(Grid(), 0, 1);
    EXPECT_EQ(ReadFile("sched.dat").substr(0, 35), "\"Changed\",M,300,\"five.wav\",1,354,1,");
    EXPECT_EQ(Grid()->Cell(0, 1), "Changed");
    EXPECT_EQ(Marked(), "Changed");
}

// Enter on a row edits its event, as a double click does.
TEST_F(AlarmTimerTest, EnterOnARowEditsIt) {
    Create(kTwoEarlyEvents);
    BringToFront(form.get());
    TStringGrid* grid = Grid();
    ASSERT_TRUE(TabTo(form.get(), grid));
    ClickCell(grid, 0, 1);
    QString opened;
    responder->QueueForm([&](TForm& f) {
        opened = f.findChild<QLineEdit*>("txtName")->text();
        return mrCancel;
    });
    Press(form.get(), Qt::Key_Down);
    Press(form.get(), Qt::Key_Return);
    EXPECT_EQ(responder->ModalCount(), 1);
    EXPECT_EQ(opened.toStdString(), "Half past");
}

TEST_F(AlarmTimerTest, AReadOnlyScheduleFileIsReportedAndKept) {
    WriteFile("five.wav", "RIFF");
    Create(kTwoEarlyEvents);
    const std::filesystem::perms readOnly = std::filesystem::perms::owner_read;
    std::filesystem::permissions("sched.dat", readOnly);
    responder->QueueForm([](TForm& f) {
        f.findChild<QLineEdit*>("txtName")->setText("Changed");
        f.findChild<QPushButton*>("btnOk")->click();
        return f.ModalResult();
    });
    DoubleClickCell(Grid(), 0, 1);
    EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"Cannot create file \"sched.dat\""});
    EXPECT_EQ(ReadFile("sched.dat"), kTwoEarlyEvents);
    EXPECT_EQ(std::filesystem::status("sched.dat").permissions() & std::filesystem::perms::all,
              readOnly);
}

TEST_F(AlarmTimerTest, AddingAppendsWithTheNextKey) {
    WriteFile("new.wav", "RIFF");
    SetToday(2026, 12, 10, 4, 0, 0);
    Create(kTwoEarlyEvents);
    responder->QueueForm([](TForm& f) { return f.ModalResult(); });  // closed: nothing added
    form->AddNewRecord1->trigger();
    EXPECT_EQ(schedList->size(), 2u);

    responder->QueueForm([](TForm& f) {
        f.findChild<QLineEdit*>("txtName")->setText("Early");
        f.findChild<QLineEdit*>("txtPath")->setText("new.wav");
        f.findChild<QPushButton*>("btnOk")->click();
        return f.ModalResult();
    });
    form->AddNewRecord1->trigger();
    ASSERT_EQ(schedList->size(), 3u);
    EXPECT_EQ(schedList->back()->key, 3);
    EXPECT_EQ(ReadFile("sched.dat").substr(ReadFile("sched.dat").find("\"Early\"")),
              "\"Early\",F,-15,\"new.wav\",1,354,1,3\r\n");
    // 04:48 less 15 minutes: 04:33, the first event now.
    EXPECT_EQ(Grid()->Cell(0, 1), "Early");
    EXPECT_EQ(Marked(), "Early");
}

TEST_F(AlarmTimerTest, ConfigureReadsThePlaceAgainWhateverClosedTheDialog) {
    Create(kTwoEarlyEvents);
    Setting("Location", "");
    responder->QueueForm([](TForm& f) {
        f.close();
        return mrCancel;
    });
    form->findChild<QPushButton*>("btnConfig")->click();
    EXPECT_EQ(responder->ModalCount(), 1);
    EXPECT_EQ(form->findChild<QLabel*>("lblLocation")->text(),
              "Click the configure button to setup location");
}

TEST_F(AlarmTimerTest, TheHiddenDebugButtonNamesAFolder) {
    Create("");
    form->findChild<QToolButton*>("btnDebug")->click();
    EXPECT_EQ(responder->Texts(), std::vector<AnsiString>{"c:\\WinNT\\System32\\"});
}

}  // namespace
