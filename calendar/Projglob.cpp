/*
 * Shared helpers behind the header's declarations: settings kept in the global SettingsRegistry,
 * message boxes, D.MM angle conversion, time-of-day arithmetic on TDateTime, a fixed colour-name
 * table and Gregorian month steps. Settings reads start from the caller's defaults and overwrite
 * only non-empty stored values, so a missing registry or a failing read falls back to defaults.
 * Writes never throw and report failure only by returning false. Apart from SettingsRegistry, the
 * helpers keep no state.
 */
#include "calendar/Projglob.h"

#include "kestrun/civil.h"
#include "platform/core/Dialogs.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

TRegistry* SettingsRegistry = nullptr;
AnsiString ListItemPadding(ListItemPaddingLength, ' ');
int generalMode = 0;

namespace {

// ColorToName and NameToColor both scan this table, and ColorNames lists it in this order, so an
// entry added here reaches all three.
constexpr std::array<std::pair<const char*, TColor>, 16> kColorNames = {{
    {"Black", clBlack},
    {"Maroon", clMaroon},
    {"Green", clGreen},
    {"Olive", clOlive},
    {"Navy", clNavy},
    {"Purple", clPurple},
    {"Teal", clTeal},
    {"Gray", clGray},
    {"Silver", clSilver},
    {"Red", clRed},
    {"Lime", clLime},
    {"Yellow", clYellow},
    {"Blue", clBlue},
    {"Fuchsia", clFuchsia},
    {"Aqua", clAqua},
    {"White", clWhite},
}};

}  // namespace

AnsiString ReadSettingString(const AnsiString& name, const AnsiString& def) {
    return ReadSettingStrings({{name, def}}).front();
}

std::vector<AnsiString> ReadSettingStrings(const RegistryValues& namesAndDefaults) {
    // Names and defaults are split apart so that the store is read in a single ReadStrings call,
    // and values[i] stays paired with names[i].
    std::vector<AnsiString> names, values;
    for (const auto& [name, def] : namesAndDefaults) {
        names.push_back(name);
        values.push_back(def);
    }
    if (!SettingsRegistry)
        return values;
    try {
        const std::vector<AnsiString> stored = SettingsRegistry->ReadStrings(names);
        // An empty stored text counts as missing, so a setting stored as empty reads back as its
        // default; a shorter result leaves the remaining values at their defaults.
        for (std::size_t i = 0; i < stored.size(); ++i)
            if (!stored[i].empty())
                values[i] = stored[i];
    } catch (...) {
        // An unreadable store gives every default.
    }
    return values;
}

bool WriteSettingString(const AnsiString& name, const AnsiString& value) {
    return WriteSettingStrings({{name, value}});
}

bool WriteSettingStrings(const RegistryValues& values) {
    // Without a registry nothing is attempted; any exception from the store turns into false.
    if (!SettingsRegistry)
        return false;
    try {
        SettingsRegistry->WriteStrings(values);
        return true;
    } catch (...) {
        return false;
    }
}

AnsiString SettingsWriteFailure() {
    // With no registry the message names an empty path.
    const QString file = SettingsRegistry ? SettingsRegistry->FileName() : QString();
    return "Cannot write the settings file \"" + FromQString(QDir::toNativeSeparators(file)) + "\"";
}

void ShowErrorBox(const AnsiString& text) {
    Dialogs::MessageBox(text, "Error");
}

void ShowMessageBox(const AnsiString& text) {
    Dialogs::MessageBox(text, "Message");
}

float DmmToDegrees(float x) {
    const float a = std::trunc(x);
    // 12.30 gives a = 12 and 0.30 * 10/6 = 0.5, so 12.5; for -12.30 trunc keeps the sign, giving
    // -12.5.
    return a + (x - a) * 10.0f * (1.0f / 6.0f);
}

float DegreesToDmm(float x) {
    const float a = std::trunc(x);
    // 12.5 gives 0.5 * 0.6 = 0.3, so 12.30.
    return a + (x - a) * 6.0f * 0.1f;
}

AnsiString DmmTextToDegreesText(const AnsiString& text) {
    return FloatToStrF(DmmToDegrees(static_cast<float>(StrToFloat(text))), ffFixed, 5, 2);
}

int SecondsOfDay(TDateTime t) {
    // NaN or infinity counts as midnight.
    if (!std::isfinite(t))
        return 0;
    // The time of day is the fraction's size, also before 1900 where the
    // value is negative.
    const double s = std::fabs(t - std::trunc(t)) * 24 * 60 * 60;  // [0, 86400)
    // A time built from whole seconds may land a hair below its second in
    // binary; such a value counts as that second. A hair below midnight is
    // still the day's last second.
    const double whole = std::trunc(s);
    // For example, s = 3599.9999999 has whole = 3599 and a remainder above 1 - 1e-6, so it counts
    // as 3600.
    const int seconds = static_cast<int>(s - whole > 1 - 1e-6 ? whole + 1 : whole);
    // Rounding up just below midnight would give 86400; the cap keeps the result in 0..86399.
    return std::min(seconds, 86399);
}

TDateTime AddSeconds(TDateTime t, int s) {
    // No wrapping: crossing midnight changes the date part, so 1.99 plus 3600 s gives about
    // 2.0317.
    return t + s / 86400.0;
}

TDateTime TimeOfDay(TDateTime t) {
    const double time = t - std::floor(t);  // [0, 1]
    // A hair below a whole day rounds up to it: that is midnight.
    return time < 1 ? time : 0;
}

AnsiString ColorToName(TColor color) {
    for (const auto& [name, value] : kColorNames)
        if (value == color)
            return name;
    // An unnamed colour gets "Black", so writing its name and reading it back gives black.
    return "Black";
}

TColor NameToColor(const AnsiString& name) {
    for (const auto& [n, value] : kColorNames)
        if (name == n)
            return value;
    return 0;
}

std::vector<AnsiString> ColorNames() {
    std::vector<AnsiString> names;
    for (const auto& entry : kColorNames)
        names.emplace_back(entry.first);
    return names;
}

AnsiString ListItemKey(const AnsiString& item) {
    // A key shorter than 11 characters leaves padding blanks in the window, and Trim drops them; a
    // longer key is cut to its last 11 characters.
    return Trim(item.size() > 11 ? item.substr(item.size() - 11) : item);
}

int IsAllDigits(const char* text) {
    // A null text counts as empty and so as all digits.
    if (!text)
        return 1;
    for (; *text; ++text)
        if (*text < '0' || *text > '9')
            return 0;
    return 1;
}

int GregorianDaysInMonth(int month, int year) {
    if (month < 1 || month > 12)
        return 0;
    // Every fourth year has a 29 February here, the century years included.
    const bool leap = year != 0 && year % 4 == 0;
    // Because only year % 4 is tested, negative multiples of four such as -4 also count as leap
    // years.
    return static_cast<int>(kestrun::month_length(static_cast<unsigned>(month), leap));
}

TDateTime PrevMonthStart(TDateTime t) {
    int y, m, d;
    DecodeDate(t, y, m, d);
    // January wraps to December of the year before; the day is dropped, so the result is always
    // day 1.
    if (m == 1) {
        m = 12;
        --y;
    } else
        --m;
    return EncodeDate(y, m, 1);
}

TDateTime MonthStart(TDateTime t) {
    int y, m, d;
    DecodeDate(t, y, m, d);
    return EncodeDate(y, m, 1);
}

TDateTime NextMonthStart(TDateTime t) {
    int y, m, d;
    DecodeDate(t, y, m, d);
    // December wraps to January of the next year.
    if (m == 12) {
        m = 1;
        ++y;
    } else
        ++m;
    return EncodeDate(y, m, 1);
}

TDateTime FirstSundayOfApril(short year) {
    TDateTime d = EncodeDate(year, 4, 1);
    // Starting on 1 April and only moving forward, the loop ends on a day within 1..7 April.
    while (DayOfWeek(d) != 1)
        d += 1;
    return d;
}

TDateTime LastSundayOfOctober(short year) {
    TDateTime d = EncodeDate(year, 10, 31);
    // Starting on 31 October and only moving back, the loop ends on a day within 25..31 October.
    while (DayOfWeek(d) != 1)
        d -= 1;
    return d;
}
