// The order of the lists of places: the whole item texts (name, padding and
// record number) as the user's locale sorts words, letter case and accents
// aside ("Ålesund" among the A's in English), items that sort alike in the
// order of their records.
#pragma once

#include "calendar/widgets/KeyedList.h"

#include <vector>

// Puts the items of a location file in that order, item k being the one of
// record k, with about one collation key made for each.
void SortPlaceItems(std::vector<KeyedWidgetItem>& items);
