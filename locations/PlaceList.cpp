/*
 * Fills the forms' place lists from the location records and moves their selection by record
 * number. FillPlaceList gives each item its record's position as a hidden key and sorts the items;
 * the other functions read that key back, so they rely on a list filled this way. ListBoxPlaces
 * and ComboPlaces pass each call straight to their keyed widget.
 */
#include "locations/PlaceList.h"

#include "calendar/Projglob.h"

namespace {

constexpr const char* kDefaultPlace = "New York City, USA";
// How much of an item is compared with the default place's name.
constexpr std::size_t kDefaultCompareLength = 50;

bool InRange(int i, int count) {
    return i >= 0 && i < count;
}

// The record number an item's hidden key names; a key that is no number
// throws the conversion error.
int PlaceNumberOf(const AnsiString& item) {
    return StrToInt(ListItemKey(item));
}

}  // namespace

bool FillPlaceList(PlaceList& list) {
    const auto records = ReadLocationRecords();
    if (!records)
        return false;
    std::vector<KeyedWidgetItem> items;
    items.reserve(records->size());
    // The key is the record's position in what was read: the third record gets key "2".
    for (std::size_t k = 0; k < records->size(); ++k)
        items.push_back(
            KeyedWidgetItemOf(LocationName((*records)[k]), IntToStr(static_cast<int>(k))));
    SortPlaceItems(items);
    list.Fill(items);
    return true;
}

bool SelectDefaultPlace(PlaceList& list, DefaultMatch which) {
    const int count = list.Count();
    if (count == 0)
        return false;
    const AnsiString name = ReadSettingString("Location", kDefaultPlace);
    int match = -1;
    // Under Last the loop goes on past a match, so a later duplicate wins: with matches at items 1
    // and 4, First selects 1 and Last selects 4.
    for (int i = 0; i < count; ++i) {
        if (Trim(list.Item(i).substr(0, kDefaultCompareLength)) != name)
            continue;
        match = i;
        if (which == DefaultMatch::First)
            break;
    }
    // Item 0 is selected even without a match; only the return value tells the two cases apart.
    list.Select(match < 0 ? 0 : match);
    return match >= 0;
}

int SelectedPlaceNumber(const PlaceList& list) {
    const int selected = list.Selected();
    // An empty selection is turned into the list index error here, before Item is asked for it.
    if (!InRange(selected, list.Count()))
        ThrowListIndexError(selected);
    return PlaceNumberOf(list.Item(selected));
}

void SelectPlaceNumber(PlaceList& list, int recordNumber) {
    for (int i = 0; i < list.Count(); ++i)
        if (PlaceNumberOf(list.Item(i)) == recordNumber) {
            list.Select(i);
            return;
        }
    // Clearing the selection keeps an earlier one from pointing at another record.
    list.Select(-1);
}

bool ReadSelectedPlace(const PlaceList& list, TLocationRecord& rec) {
    return ReadLocationRecord(SelectedPlaceNumber(list), rec);
}

// ---- ListBoxPlaces

void ListBoxPlaces::Fill(const std::vector<KeyedWidgetItem>& sorted) {
    items_.Clear();
    items_.Append(sorted);
}

int ListBoxPlaces::Count() const {
    return items_.Count();
}

AnsiString ListBoxPlaces::Item(int i) const {
    return items_.Item(i);
}

void ListBoxPlaces::Select(int i) {
    items_.Select(i);
}

int ListBoxPlaces::Selected() const {
    return items_.Selected();
}

// ---- ComboPlaces

void ComboPlaces::Fill(const std::vector<KeyedWidgetItem>& sorted) {
    items_.Clear();
    items_.Append(sorted);
}

int ComboPlaces::Count() const {
    return items_.Count();
}

AnsiString ComboPlaces::Item(int i) const {
    return items_.Item(i);
}

void ComboPlaces::Select(int i) {
    items_.Select(i);
}

int ComboPlaces::Selected() const {
    return items_.Selected();
}
