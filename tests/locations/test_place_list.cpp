#include "calendar/Projglob.h"
#include "calendar/widgets/KeyedList.h"
#include "locations/PlaceList.h"
#include "platform/core/Exceptions.h"
#include "tests/locations/records/PlaceFixture.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/UnusualFiles.h"

#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class PlaceListTest : public PlaceSandbox {
protected:
    // The visible texts of items, each with its key: "Aden#1".
    static std::vector<std::string> Keyed(const std::vector<AnsiString>& items) {
        std::vector<std::string> out;
        for (const AnsiString& item : items)
            out.push_back(KeyedItemVisibleText(item) + "#" + ListItemKey(item));
        return out;
    }
    static std::vector<std::string> Keyed(const PlaceList& list) {
        std::vector<AnsiString> items;
        for (int i = 0; i < list.Count(); ++i)
            items.push_back(list.Item(i));
        return Keyed(items);
    }
    // The items of the places of a location file added one at a time, each
    // after every item that does not sort after it: the whole texts, as the
    // user's locale sorts words, letter case aside.
    static std::vector<std::string> AddedOneByOne(const std::vector<TLocationRecord>& places) {
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const auto sortsAfter = [&](const AnsiString& text, const AnsiString& item) {
            return collator.compare(ToQString(item), ToQString(text)) > 0;
        };
        std::vector<AnsiString> items;
        for (std::size_t k = 0; k < places.size(); ++k) {
            const AnsiString text =
                KeyedItemText(LocationName(places[k]), IntToStr(static_cast<int>(k)));
            items.insert(std::upper_bound(items.begin(), items.end(), text, sortsAfter), text);
        }
        return Keyed(items);
    }
};

using Strings = std::vector<std::string>;
const Strings kCannotOpen = {"Error: Cannot open kestrun32.dat"};

// ---- filling a list and selecting the default

TEST_F(PlaceListTest, FillingKeepsTheRecordNumbersBehindTheSortedNames) {
    WriteFile(LocationFileName,
              FileOf({Place("Lahore", 74.3f, 31.5f, 5), Place("Aden", 45.0f, 12.8f, 3),
                      Place("Karachi", 67.0f, 24.9f, 5)}) +
                  std::string(30, '\x7F'));  // a partial tail is no place
    QListWidget widget;
    ListBoxPlaces list(&widget);
    list.Fill({KeyedWidgetItemOf("stale", "9")});
    ASSERT_TRUE(FillPlaceList(list));
    EXPECT_EQ(Keyed(list), (Strings{"Aden#1", "Karachi#2", "Lahore#0"}));
    EXPECT_EQ(list.Item(0), "Aden" + ListItemPadding + "1");
    EXPECT_EQ(list.Selected(), -1);

    list.Select(0);
    TLocationRecord rec;
    ASSERT_TRUE(ReadSelectedPlace(list, rec));
    EXPECT_EQ(LocationName(rec), "Aden");
    EXPECT_EQ(rec.longitude, 45.0f);
    EXPECT_TRUE(responder->Boxes().empty());
}

TEST_F(PlaceListTest, FillingFromAnEmptyMissingOrUnopenableFile) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool filled;
        Strings items;
        Strings boxes;
    };
    const std::vector<Case> cases = {
        {"empty", [] { WriteFile(LocationFileName, ""); }, true, {}, {}},
        {"shorter than a record", [] { WriteFile(LocationFileName, "Aden"); }, true, {}, {}},
        {"missing", [] {}, false, {"Old#7"}, {}},
        {"unopenable", [] { MakeUnopenableFile(); }, false, {"Old#7"}, kCannotOpen},
        {"a FIFO", [] { ASSERT_TRUE(MakeFifo(LocationFileName)); }, false, {"Old#7"}, kCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().rmdir(LocationFileName);
        QFile::remove(LocationFileName);
        responder->Clear();
        c.prepare();
        QListWidget widget;
        ListBoxPlaces list(&widget);
        list.Fill({KeyedWidgetItemOf("Old", "7")});
        EXPECT_EQ(FillPlaceList(list), c.filled);
        EXPECT_EQ(Keyed(list), c.items);
        EXPECT_EQ(Boxes(), c.boxes);
        if (list.Count() == 0) {
            SelectDefaultPlace(list, DefaultMatch::Last);
            EXPECT_EQ(list.Selected(), -1);
        }
    }
}

TEST_F(PlaceListTest, TheDefaultPlace) {
    WritePlaces({Place("Mecca"), Place("New York City, USA"), Place("Aden"), Place("Mecca"),
                 Place(" Medina"), Place("Medina "), Place(AnsiString(47, 'W'))});
    struct Case {
        const char* setting;  // nullptr: not stored
        DefaultMatch which;
        std::string selected;
    };
    const Case cases[] = {
        {nullptr, DefaultMatch::First, "New York City, USA#1"},
        {"Aden", DefaultMatch::Last, "Aden#2"},
        {"Mecca", DefaultMatch::First, "Mecca#0"},
        {"Mecca", DefaultMatch::Last, "Mecca#3"},
        {"mecca", DefaultMatch::Last, " Medina#4"},  // case matters; no match: item 0
        {"Atlantis", DefaultMatch::First, " Medina#4"},
        // Only the list side is trimmed: a name with blanks around it is never found.
        {" Medina", DefaultMatch::Last, " Medina#4"},
        {"Medina ", DefaultMatch::First, " Medina#4"},
        {"Medina", DefaultMatch::First, " Medina#4"},  // the trimmed name finds the first
        {"Medina", DefaultMatch::Last, "Medina #5"},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", DefaultMatch::Last,
         AnsiString(47, 'W') + "#6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(none)");
        WriteSettingString("Location", c.setting ? c.setting : "");
        QListWidget widget;
        ListBoxPlaces list(&widget);
        ASSERT_TRUE(FillPlaceList(list));
        SelectDefaultPlace(list, c.which);
        ASSERT_GE(list.Selected(), 0);
        EXPECT_EQ(Keyed(list)[static_cast<std::size_t>(list.Selected())], c.selected);
    }
}

// The alarm's Configure dialog may set the default place while the diary
// runs; the diary's next list selects it.
TEST_F(PlaceListTest, TheDefaultPlaceSetByTheOtherProgram) {
    WritePlaces({Place("Aden"), Place("Karachi, Pakistan"), Place("Zanzibar")});
    QListWidget widget;
    ListBoxPlaces list(&widget);
    ASSERT_TRUE(FillPlaceList(list));
    SelectDefaultPlace(list, DefaultMatch::Last);
    ASSERT_EQ(Keyed(list)[static_cast<std::size_t>(list.Selected())], "Aden#0");
    ASSERT_TRUE(WriteSettingInOtherProgram(SettingsFolder(), "Location", "Karachi, Pakistan"));
    ASSERT_TRUE(FillPlaceList(list));
    SelectDefaultPlace(list, DefaultMatch::First);
    EXPECT_EQ(Keyed(list)[static_cast<std::size_t>(list.Selected())], "Karachi, Pakistan#1");
}

// Lists sort as the user's locale sorts words, letter case and accents aside:
// "Evora" and "Évora" differ only in the hidden record number behind them.
TEST_F(PlaceListTest, PlacesSortAsTheLocaleSorts) {
    WritePlaces({Place("Zug"), Place("Z\xFCrich"), Place("\xC9vora"), Place("\xC5lesund"),
                 Place("eugene"), Place("Evora"), Place("aachen"), Place("Zagreb")});
    const struct {
        const char* locale;
        Strings order;
    } cases[] = {
        {"en_US",
         {"aachen#6", "\xC5lesund#3", "eugene#4", "\xC9vora#2", "Evora#5", "Zagreb#7", "Zug#0",
          "Z\xFCrich#1"}},
        // Swedish puts Å after Z.
        {"sv_SE",
         {"aachen#6", "eugene#4", "\xC9vora#2", "Evora#5", "Zagreb#7", "Zug#0", "Z\xFCrich#1",
          "\xC5lesund#3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const LocaleScope scope(c.locale);
        QListWidget box;
        ListBoxPlaces list(&box);
        ASSERT_TRUE(FillPlaceList(list));
        EXPECT_EQ(Keyed(list), c.order);
        QComboBox widget;
        ComboPlaces combo(&widget);
        ASSERT_TRUE(FillPlaceList(combo));
        EXPECT_EQ(Keyed(combo), c.order);
    }
}

// A list filled at once holds its places in the very order that adding them
// one at a time, each at its sorted place, gives: names that are prefixes of
// others and go on with a blank, a bracket or a digit; the same name in
// other letter cases and accents, told apart by record numbers of one and
// two digits; letters a locale sorts as one ("aa" in Danish) or elsewhere
// ("Å" in Swedish); and many names alike but for accents.
TEST_F(PlaceListTest, FillingOrdersAsAddingOneByOne) {
    std::vector<TLocationRecord> places;
    for (const char* name : {"Aden",
                             "Aden (Yemen)",
                             "Aden 2nd",
                             "Aden  Port",
                             "Aden\xA0Port",
                             "aden",
                             "ADEN",
                             "\xC9vora",
                             "Evora",
                             "evora",
                             "\xC5lesund",
                             "Aalborg",
                             "Aabenraa",
                             "Z\xFCrich",
                             "Zug",
                             "\xC6"
                             "belt\xF8"
                             "ft",
                             "Stra\xDF"
                             "e",
                             "Strasse",
                             "",
                             " Medina",
                             "Medina ",
                             "O'Hare",
                             "St. John's",
                             "1st Town",
                             "10 Downing",
                             "9 Elms",
                             "Wait\x85",
                             "\xBD Moon",
                             "Aden",
                             "evora",
                             "Evora",
                             "\xC9vora",
                             "Aden-Port",
                             "Aden.Port",
                             "Zug"})
        places.push_back(Place(name));
    // A long run of names alike but for accents and letter case, whose
    // record numbers alone order them.
    std::vector<TLocationRecord> twins;
    for (int k = 0; k < 240; ++k)
        twins.push_back(Place(k % 3 == 0 ? "Evora" : k % 3 == 1 ? "\xC9vora" : "\xE9VORA"));
    for (const auto* file : {&places, &twins}) {
        WritePlaces(*file);
        for (const char* locale : {"en_US", "sv_SE", "da_DK", "de_DE"}) {
            SCOPED_TRACE(std::string(locale) + ", " + std::to_string(file->size()) + " places");
            const LocaleScope scope(locale);
            const std::vector<std::string> oneByOne = AddedOneByOne(*file);
            QComboBox box;
            ComboPlaces filled(&box);
            ASSERT_TRUE(FillPlaceList(filled));
            EXPECT_EQ(Keyed(filled), oneByOne);
            QListWidget widget;
            ListBoxPlaces list(&widget);
            ASSERT_TRUE(FillPlaceList(list));
            EXPECT_EQ(Keyed(list), oneByOne);
        }
    }
}

TEST_F(PlaceListTest, TakingTheSelectedPlace) {
    QListWidget widget;
    ListBoxPlaces list(&widget);
    try {
        SelectedPlaceNumber(list);
        ADD_FAILURE() << "no selected item";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
    }
    EXPECT_THROW(ReadSelectedPlace(list, *std::make_unique<TLocationRecord>()), EListError);

    list.Fill({KeyedWidgetItemOf("Aden", "x1")});
    list.Select(0);
    EXPECT_THROW(SelectedPlaceNumber(list), EConvertError);

    // A list filled earlier, read after the file went away.
    list.Fill({KeyedWidgetItemOf("Aden", "0")});
    list.Select(0);
    EXPECT_EQ(SelectedPlaceNumber(list), 0);
    TLocationRecord rec;
    EXPECT_FALSE(ReadSelectedPlace(list, rec));
    EXPECT_EQ(Boxes(), kCannotOpen);
}

TEST_F(PlaceListTest, VisibleTextStopsAtThePadding) {
    EXPECT_EQ(KeyedItemVisibleText(KeyedItemText("Aden", "12")), "Aden");
    EXPECT_EQ(KeyedItemVisibleText(KeyedItemText("Aden  ", "3")), "Aden  ");
    EXPECT_EQ(KeyedItemVisibleText(KeyedItemText("", "3")), "");
    EXPECT_EQ(KeyedItemVisibleText("no key"), "no key");
}

// ---- the widget adapters

TEST_F(PlaceListTest, ListAndComboShowOnlyTheNamesInCaseBlindOrder) {
    WritePlaces(
        {Place("bombay"), Place("Cairo"), Place("aachen"), Place("Aden"), Place("Caracas")});
    WriteSettingString("Location", "Cairo");
    const Strings order = {"aachen#2", "Aden#3", "bombay#0", "Cairo#1", "Caracas#4"};
    const Strings names = {"aachen", "Aden", "bombay", "Cairo", "Caracas"};
    {
        QListWidget widget;
        ListBoxPlaces places(&widget);
        int emitted = 0;
        QObject::connect(&widget, &QListWidget::currentRowChanged, [&] { ++emitted; });
        ASSERT_TRUE(FillPlaceList(places));
        EXPECT_EQ(places.Selected(), -1);
        SelectDefaultPlace(places, DefaultMatch::Last);
        EXPECT_EQ(Keyed(places), order);
        Strings shown;
        for (int i = 0; i < widget.count(); ++i)
            shown.push_back(FromQString(widget.item(i)->text()));
        EXPECT_EQ(shown, names);
        EXPECT_EQ(FromQString(widget.item(3)->data(Qt::UserRole).toString()),
                  KeyedItemText("Cairo", "1"));
        EXPECT_EQ(widget.currentRow(), 3);
        EXPECT_TRUE(widget.item(3)->isSelected());
        KeyedListBox(&widget).Insert(
            0, KeyedItemText("AAA", "9"));  // before the selection, which stays
        EXPECT_EQ(widget.currentItem()->text(), "Cairo");
        EXPECT_EQ(emitted, 0);  // only the user's actions reach the handlers
        EXPECT_THROW(places.Item(places.Count()), EListError);
    }
    {
        QComboBox widget;
        ComboPlaces places(&widget);
        int emitted = 0;
        QObject::connect(&widget, &QComboBox::currentIndexChanged, [&] { ++emitted; });
        ASSERT_TRUE(FillPlaceList(places));
        EXPECT_EQ(places.Selected(), -1);  // no item became current by itself
        SelectDefaultPlace(places, DefaultMatch::Last);
        EXPECT_EQ(Keyed(places), order);
        Strings shown;
        for (int i = 0; i < widget.count(); ++i)
            shown.push_back(FromQString(widget.itemText(i)));
        EXPECT_EQ(shown, names);
        EXPECT_EQ(widget.currentText(), "Cairo");
        KeyedComboBox(&widget).Insert(0, KeyedItemText("AAA", "9"));
        EXPECT_EQ(widget.currentText(), "Cairo");
        EXPECT_EQ(emitted, 0);
        EXPECT_THROW(places.Item(-1), EListError);
        places.Fill({});
        EXPECT_EQ(places.Selected(), -1);
    }
}

}  // namespace
