// The system's local time: the daylight flag of the moment, the moment a wall
// time is first shown, and the debug output.
#include "platform/core/Clock.h"
#include "platform/desktop/SystemTime.h"
#include "tests/support/EnvironmentGuard.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(SystemTimeTest, DaylightFlagFollowsClockAndZone) {
    EnvironmentGuard env;
    const struct {
        const char* zone;
        QDate date;
        QTime time;
        bool daylight;
    } cases[] = {
        {"Europe/London", {2026, 7, 1}, {12, 0}, true},
        {"Europe/London", {2026, 12, 10}, {12, 0}, false},
        {"Europe/London", {2026, 3, 29}, {0, 30}, false},  // before the change at 01:00
        {"Europe/London", {2026, 3, 29}, {2, 30}, true},
        {"Europe/London", {2026, 10, 25}, {3, 0}, false},
        {"UTC", {2026, 7, 1}, {12, 0}, false},
        {"Australia/Sydney", {2026, 12, 10}, {12, 0}, true},
    };
    for (const auto& c : cases) {
        env.Set("TZ", c.zone);
        Clock::SetFixed(QDateTime(c.date, c.time));
        EXPECT_EQ(DaylightSavingInEffect(), c.daylight)
            << c.zone << " " << qPrintable(c.date.toString());
    }
    Clock::Reset();
}

// In the hour that autumn repeats the wall clock shows the same times twice:
// the flag is that of the moment, summer time on the first pass only.
TEST(SystemTimeTest, DaylightFlagInTheRepeatedHourIsThatOfTheMoment) {
    EnvironmentGuard env;
    const struct {
        const char* zone;
        QDateTime utc;
        bool daylight;
    } cases[] = {
        {"Europe/Berlin", {{2026, 10, 25}, {0, 30}, Qt::UTC}, true},     // 02:30 summer time
        {"Europe/Berlin", {{2026, 10, 25}, {1, 30}, Qt::UTC}, false},    // 02:30 again
        {"America/New_York", {{2026, 11, 1}, {5, 30}, Qt::UTC}, true},   // 01:30 summer time
        {"America/New_York", {{2026, 11, 1}, {6, 30}, Qt::UTC}, false},  // 01:30 again
    };
    for (const auto& c : cases) {
        env.Set("TZ", c.zone);
        Clock::SetFixed(QDateTime::fromSecsSinceEpoch(c.utc.toSecsSinceEpoch()));
        EXPECT_EQ(DaylightSavingInEffect(), c.daylight)
            << c.zone << " " << qPrintable(c.utc.toString(Qt::ISODate));
        EXPECT_EQ(NowInstant(), c.utc.toSecsSinceEpoch()) << c.zone;
    }
    Clock::Reset();
}

// The moment a wall time is first shown: in the hour that spring skips, the
// jump; in the hour that autumn repeats, its first pass.
TEST(SystemTimeTest, TheFirstMomentAWallTimeIsShown) {
    EnvironmentGuard env;
    const auto wall = [](QDate d, QTime t) { return QDateTime(d, t, Qt::UTC).toSecsSinceEpoch(); };
    const struct {
        const char* zone;
        QDate date;
        QTime time;  // on the wall
        QDate utcDate;
        QTime utc;    // the moment in UTC
        QTime shown;  // on the wall at that moment
    } cases[] = {
        {"Europe/Berlin", {2026, 3, 29}, {1, 59, 59}, {2026, 3, 29}, {0, 59, 59}, {1, 59, 59}},
        {"Europe/Berlin", {2026, 3, 29}, {2, 0}, {2026, 3, 29}, {1, 0}, {3, 0}},
        {"Europe/Berlin", {2026, 3, 29}, {2, 30}, {2026, 3, 29}, {1, 0}, {3, 0}},
        {"Europe/Berlin", {2026, 3, 29}, {3, 0}, {2026, 3, 29}, {1, 0}, {3, 0}},
        {"Europe/Berlin", {2026, 3, 29}, {3, 30}, {2026, 3, 29}, {1, 30}, {3, 30}},
        {"Europe/Berlin", {2026, 10, 25}, {1, 59}, {2026, 10, 24}, {23, 59}, {1, 59}},
        {"Europe/Berlin", {2026, 10, 25}, {2, 30}, {2026, 10, 25}, {0, 30}, {2, 30}},
        {"Europe/Berlin", {2026, 10, 25}, {3, 0}, {2026, 10, 25}, {2, 0}, {3, 0}},
        {"America/New_York", {2026, 3, 8}, {2, 30}, {2026, 3, 8}, {7, 0}, {3, 0}},
        {"America/New_York", {2026, 11, 1}, {1, 30}, {2026, 11, 1}, {5, 30}, {1, 30}},
        // Half an hour skipped: 02:00 becomes 02:30.
        {"Australia/Lord_Howe", {2026, 10, 4}, {2, 15}, {2026, 10, 3}, {15, 30}, {2, 30}},
        {"Asia/Karachi", {2026, 12, 10}, {22, 8}, {2026, 12, 10}, {17, 8}, {22, 8}},
    };
    for (const auto& c : cases) {
        env.Set("TZ", c.zone);
        const int64_t moment = LocalInstant(wall(c.date, c.time));
        EXPECT_EQ(moment, wall(c.utcDate, c.utc)) << c.zone << " " << qPrintable(c.time.toString());
        EXPECT_EQ(LocalWall(moment), wall(c.date, c.shown))
            << c.zone << " " << qPrintable(c.time.toString());
    }
}

QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<std::string, std::string>> logged;

void Capture(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtDebugMsg)
        logged.emplace_back(context.category ? context.category : "", text.toStdString());
}

TEST(SystemTimeTest, DebugOutputOnlyWhenItsCategoryIsSwitchedOn) {
    logged.clear();
    previousHandler = qInstallMessageHandler(Capture);
    OutputDebugString("sunrise");  // a normal run prints nothing
    QLoggingCategory::setFilterRules("vidur.debug.debug=true");
    OutputDebugString("next event: Fajr");
    QLoggingCategory::setFilterRules("");
    OutputDebugString("sunset");
    qInstallMessageHandler(previousHandler);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, "vidur.debug");
    EXPECT_EQ(logged[0].second, "next event: Fajr");
}

}  // namespace
