/*
 * Tests the shared calendar helpers: settings kept under a global registry key, degrees.minutes
 * conversion, seconds within a day, colour names, hidden list keys, digit checks, Gregorian month
 * steps and the dates that bound the daylight window. The fixture tests run inside
 * SettingsSandbox, which supplies the settings folder, the SettingsRegistry pointer and a
 * responder that records any message box shown. The degrees tests run once per desktop locale, so
 * a locale's decimal separator cannot change their results.
 */
#include "calendar/Projglob.h"
#include "platform/core/Exceptions.h"
#include "tests/support/DesktopLocales.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TimeOfDay.h"

#include <QDir>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using ProjglobTest = SettingsSandbox;

TEST_F(ProjglobTest, SettingsReadTheirDefaultWhenEmptyOrMissing) {
    EXPECT_EQ(ReadSettingString("ShowMessage", "1"), "1");
    // An empty stored value counts as absent, so the default comes back instead of "".
    WriteSettingString("ShowMessage", "");
    EXPECT_EQ(ReadSettingString("ShowMessage", "1"), "1");
    WriteSettingString("ShowMessage", "0");
    EXPECT_EQ(ReadSettingString("ShowMessage", "1"), "0");
    // A second key object on the same key sees the value.
    TRegistry other;
    other.OpenKey(SettingsKey, false);
    EXPECT_EQ(other.ReadString("ShowMessage"), "0");
}

TEST_F(ProjglobTest, SettingsNeverFailTowardTheCaller) {
    SettingsRegistry = nullptr;
    EXPECT_EQ(ReadSettingString("Location", "New York City, USA"), "New York City, USA");
    EXPECT_NO_THROW(WriteSettingString("Location", "x"));
    // A store that cannot be written loses the value silently.
    TRegistry blocked;
    // mkpath makes Store.conf a directory, and the test relies on that to keep the key opened
    // below from being written.
    ASSERT_TRUE(QDir(SettingsFolder()).mkpath("Blocked/Store.conf"));
    blocked.OpenKey("SOFTWARE\\Blocked\\Store", true);
    SettingsRegistry = &blocked;
    EXPECT_NO_THROW(WriteSettingString("Location", "x"));
    EXPECT_EQ(ReadSettingString("Location", "default"), "default");
    EXPECT_TRUE(responder->Boxes().empty());
}

// Degrees.minutes are typed, shown and stored with '.' on every desktop.
class DegreesMinutesText : public OnEveryDesktop<::testing::Test> {};
INSTANTIATE_ON_EVERY_DESKTOP(DegreesMinutesText);

TEST_P(DegreesMinutesText, DegreesMinutes) {
    // The minutes sit after the point: 12.30 is 12 degrees 30 minutes, and 12 + 30/60 = 12.5. The
    // sign covers the whole value.
    EXPECT_FLOAT_EQ(DmmToDegrees(12.30f), 12.5f);
    EXPECT_FLOAT_EQ(DmmToDegrees(-12.30f), -12.5f);
    EXPECT_FLOAT_EQ(DegreesToDmm(12.5f), 12.3f);
    EXPECT_NEAR(DmmToDegrees(-73.58f), -73.966667f, 1e-5);
    // 40 + 75/60 = 41.25.
    EXPECT_NEAR(DmmToDegrees(40.75f), 41.25f, 1e-5);  // 60 minutes and more are not refused
    EXPECT_EQ(FloatToStrF(DegreesToDmm(40.716667f), ffFixed, 5, 2), "40.43");
    // The text form rounds to two decimals: -(73 + 58/60) = -73.966667 gives "-73.97", and 40 +
    // 45/60 = 40.75.
    EXPECT_EQ(DmmTextToDegreesText("-73.58"), "-73.97");
    EXPECT_EQ(DmmTextToDegreesText("40.43"), "40.72");
    EXPECT_EQ(DmmTextToDegreesText("40.45"), "40.75");
    EXPECT_THROW(DmmTextToDegreesText("abc"), EConvertError);
}

TEST_F(ProjglobTest, SecondsOfTheDay) {
    EXPECT_EQ(SecondsOfDay(TimeOfDay(12, 0, 0, 0)), 43200);
    // 5*3600 + 7*60 + 59 = 18479. The 0.9 second is dropped rather than rounded up, and the date
    // part plays no role.
    EXPECT_EQ(SecondsOfDay(EncodeDate(2026, 1, 1) + TimeOfDay(5, 7, 59, 900)), 18479);
    EXPECT_DOUBLE_EQ(AddSeconds(TimeOfDay(12, 0, 0, 0), -60), TimeOfDay(11, 59, 0, 0));
    // A hair below the next midnight is still the day's last second; a date
    // before 1900 counts its time from its own midnight too.
    const TDateTime nextDay = EncodeDate(2026, 3, 2);
    // Each offset below midnight, moved one representable double further toward zero, must still
    // give 86399 and never 86400.
    for (double below : {1e-6 / 86400, 1e-9, 1e-11, 0.0})
        EXPECT_EQ(SecondsOfDay(std::nextafter(nextDay - below, 0.0)), 86399) << below;
    // -1.25 is a quarter of a day past that date's own midnight, and a quarter of 86400 is 21600.
    EXPECT_EQ(SecondsOfDay(-1.25), 21600);
    // Every whole second of a day, built from its parts, counts as itself.
    for (int s = 0; s < 86400; ++s)
        ASSERT_EQ(
            SecondsOfDay(EncodeDate(2026, 3, 1) + TimeOfDay(s / 3600, s / 60 % 60, s % 60, 0)), s);
}

TEST_F(ProjglobTest, ColourNames) {
    const char* names[] = {"Black", "Maroon",  "Green",  "Olive", "Navy", "Purple",
                           "Teal",  "Gray",    "Silver", "Red",   "Lime", "Yellow",
                           "Blue",  "Fuchsia", "Aqua",   "White"};
    for (const char* n : names)
        EXPECT_EQ(ColorToName(NameToColor(n)), n);
    EXPECT_EQ(NameToColor("Navy"), 0x800000);
    EXPECT_EQ(NameToColor("Red"), 0x0000FF);
    // Any value outside the sixteen names, a system colour included, is named "Black".
    EXPECT_EQ(ColorToName(clBtnFace), "Black");
    EXPECT_EQ(ColorToName(0x123456), "Black");
    // The lookup is case-sensitive: "red" is unknown and yields 0, which is also the value for
    // "Black".
    EXPECT_EQ(NameToColor("red"), 0);
    EXPECT_EQ(NameToColor("Black"), 0);
}

TEST_F(ProjglobTest, HiddenListKeys) {
    ListItemPadding = AnsiString(ListItemPaddingLength, ' ');
    // The key is what follows the padding, whatever the length of the visible text. A 60-character
    // name still yields its full 11-digit key.
    EXPECT_EQ(ListItemKey("London, United Kingdom" + ListItemPadding + "17"), "17");
    EXPECT_EQ(ListItemKey(AnsiString(60, 'x') + ListItemPadding + "12345678901"), "12345678901");
    // With no padding present, the whole text is the key with its outer blanks trimmed.
    EXPECT_EQ(ListItemKey("  abc "), "abc");
    EXPECT_EQ(ListItemKey(""), "");
}

TEST_F(ProjglobTest, Digits) {
    EXPECT_EQ(IsAllDigits(""), 1);
    EXPECT_EQ(IsAllDigits("0123"), 1);
    EXPECT_EQ(IsAllDigits("12a"), 0);
    EXPECT_EQ(IsAllDigits(" 1"), 0);
}

TEST_F(ProjglobTest, GregorianMonths) {
    EXPECT_EQ(GregorianDaysInMonth(2, 2000), 29);
    EXPECT_EQ(GregorianDaysInMonth(2, 2100), 29);
    EXPECT_EQ(GregorianDaysInMonth(2, 1900), 29);
    EXPECT_EQ(GregorianDaysInMonth(2, 1999), 28);
    EXPECT_EQ(GregorianDaysInMonth(2, 0), 28);
    EXPECT_EQ(GregorianDaysInMonth(4, 2026), 30);
    EXPECT_EQ(GregorianDaysInMonth(13, 2026), 0);
    const TDateTime d = EncodeDate(2026, 1, 17) + 0.5;
    EXPECT_EQ(MonthStart(d), EncodeDate(2026, 1, 1));
    EXPECT_EQ(PrevMonthStart(d), EncodeDate(2025, 12, 1));
    EXPECT_EQ(NextMonthStart(EncodeDate(2026, 12, 31)), EncodeDate(2027, 1, 1));
    // A step past December 9999 cannot be encoded, so it raises EConvertError.
    EXPECT_THROW(NextMonthStart(EncodeDate(9999, 12, 5)), EConvertError);
}

TEST_F(ProjglobTest, DaylightWindow) {
    // On these years the boundary day is itself the Sunday, so it must be taken and not pushed to
    // the following week.
    EXPECT_EQ(FirstSundayOfApril(2018), EncodeDate(2018, 4, 1));  // 1 April a Sunday
    EXPECT_EQ(FirstSundayOfApril(2026), EncodeDate(2026, 4, 5));
    EXPECT_EQ(LastSundayOfOctober(2021), EncodeDate(2021, 10, 31));  // 31 October a Sunday
    EXPECT_EQ(LastSundayOfOctober(2026), EncodeDate(2026, 10, 25));
}

}  // namespace
