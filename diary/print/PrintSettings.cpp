#include "diary/print/PrintSettings.h"

#include "calendar/Projglob.h"

namespace {

// The stored options: each value's name in the settings and its member, in
// the order they are written.
struct StoredFlag {
    const char* name;
    std::int32_t TPrintSettings::*member;
};
constexpr StoredFlag kFlags[] = {
    {"PrintSalaatTimings", &TPrintSettings::printSalaat},
    {"PDayLight", &TPrintSettings::dayLight},
    {"PrintEvents", &TPrintSettings::printEvents},
    {"PrintSmMonths", &TPrintSettings::printSmallMonths},
    {"PrintBirthdays", &TPrintSettings::printBirthdays},
    {"PrintAnniversaries", &TPrintSettings::printAnniversaries},
};
struct StoredColor {
    const char* name;
    TColor TPrintSettings::*member;
};
constexpr StoredColor kColors[] = {
    {"SalaatTimeFont", &TPrintSettings::salaatColor},
    {"PMonthColor", &TPrintSettings::primaryMonthColor},
    {"SMonthColor", &TPrintSettings::secondaryMonthColor},
    {"PDateColor", &TPrintSettings::primaryDateColor},
    {"SDateColor", &TPrintSettings::secondaryDateColor},
    {"EventsColor", &TPrintSettings::eventsColor},
    {"GridColor", &TPrintSettings::gridColor},
};

constexpr std::int32_t kFlagDefault = 1;
constexpr const char* kColorDefault = "Black";

// A value that is no decimal number (edited by hand, say) reads as the
// default: otherwise no print could start until the value was mended.
std::int32_t ReadFlag(const char* name) {
    return DecimalOr(ReadSettingString(name, IntToStr(kFlagDefault)), kFlagDefault);
}

TColor ReadColor(const char* name) {
    return NameToColor(ReadSettingString(name, kColorDefault));
}

}  // namespace

TPrintSettings ReadPrintSettings(TMisri month) {
    TPrintSettings s;
    s.month = month;
    for (const StoredFlag& flag : kFlags)
        s.*flag.member = ReadFlag(flag.name);
    for (const StoredColor& color : kColors)
        s.*color.member = ReadColor(color.name);
    return s;
}

void WritePrintSettings(const TPrintSettings& s) {
    // One change of the store: a write that fails part way leaves the
    // options of the last good print, never some of each.
    RegistryValues values;
    for (const StoredFlag& flag : kFlags)
        values.emplace_back(flag.name, IntToStr(s.*flag.member));
    for (const StoredColor& color : kColors)
        values.emplace_back(color.name, ColorToName(s.*color.member));
    WriteSettingStrings(values);
}
