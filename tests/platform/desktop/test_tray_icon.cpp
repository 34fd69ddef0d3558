// The notification-area icon: its tip, the mouse actions the desktop reports
// on it, and an icon that waits for an area to come.
#include "platform/desktop/TrayIcon.h"
#include "tests/support/NotificationArea.h"

#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(TrayIconTest, MouseActionsBecomeTheTwoCodes) {
    std::vector<int> codes;
    TTrayIcon tray(nullptr, [&](int code) { codes.push_back(code); });
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkGreen);
    const QIcon picture(pixmap);
    EXPECT_FALSE(tray.Shown());
    tray.Add(AnsiString(200, 't'), picture);
    EXPECT_TRUE(tray.Shown());
    EXPECT_EQ(TrayTip(tray), AnsiString(127, 't'));
    tray.Add("Fajr at 05:12:00", picture);  // a second Add replaces the first
    EXPECT_EQ(TrayTip(tray), "Fajr at 05:12:00");
    EXPECT_EQ(tray.findChildren<QSystemTrayIcon*>().size(), 1);

    ActivateTrayIcon(tray, QSystemTrayIcon::DoubleClick);
    ActivateTrayIcon(tray, QSystemTrayIcon::Context);
    EXPECT_EQ(codes, (std::vector<int>{515, 516}));

    // What the desktop reports: a double click and the context request map
    // to the codes; a single click and a middle click to nothing.
    codes.clear();
    auto* icon = tray.findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);
    for (auto reason : {QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Trigger,
                        QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick})
        emit icon->activated(reason);
    EXPECT_EQ(codes, (std::vector<int>{515, 516}));

    tray.Remove();
    EXPECT_FALSE(tray.Shown());
}

TEST(TrayIconTest, AnIconWithoutAreaShowsWhenOneComes) {
    SetNotificationArea(false);
    int appeared = 0;
    TTrayIcon tray(nullptr, {}, [&] { ++appeared; });
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkGreen);
    tray.Add("Next: Fajr", QIcon(pixmap));
    const QPointer<QSystemTrayIcon> first = tray.findChild<QSystemTrayIcon*>();
    tray.CheckArea();
    EXPECT_EQ(appeared, 0);
    EXPECT_TRUE(tray.Shown());
    EXPECT_FALSE(tray.Visible());

    SetNotificationArea(true);
    tray.CheckArea();
    EXPECT_EQ(appeared, 1);
    EXPECT_TRUE(tray.Visible());
    EXPECT_EQ(TrayTip(tray), "Next: Fajr");
    // A fresh icon, made for the area that is there now.
    EXPECT_TRUE(first.isNull());
    const auto icons = tray.findChildren<QSystemTrayIcon*>();
    ASSERT_EQ(icons.size(), 1);
    EXPECT_TRUE(icons[0]->isVisible());
    tray.CheckArea();  // it waits no more
    EXPECT_EQ(appeared, 1);

    // A removed icon waits for nothing.
    SetNotificationArea(false);
    tray.Add("Next: Zohr", QIcon(pixmap));
    tray.Remove();
    SetNotificationArea(true);
    tray.CheckArea();
    EXPECT_EQ(appeared, 1);
    SetNotificationArea(std::nullopt);
}

}  // namespace
