#include "locations/PlaceOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace {

// One collator, made again only when the locale changes.
const QCollator& PlaceCollator() {
    static std::optional<QCollator> collator;
    const QLocale locale;
    if (!collator || collator->locale() != locale) {
        collator.emplace(locale);
        collator->setCaseSensitivity(Qt::CaseInsensitive);
    }
    return *collator;
}

// Whether record number a's decimal digits sort before b's as text does:
// 10 before 9.
bool DigitsBefore(std::size_t a, std::size_t b) {
    char x[24], y[24];
    char* const xEnd = std::to_chars(x, x + sizeof x, a).ptr;
    char* const yEnd = std::to_chars(y, y + sizeof y, b).ptr;
    return std::lexicographical_compare(x, xEnd, y, yEnd);
}

// The records in the order of the collation keys of one of their item's
// texts, each key made once; records whose keys are equal by their numbers'
// digits, as the whole texts of one name go.
std::vector<std::size_t> KeyOrder(const std::vector<KeyedWidgetItem>& items,
                                  QString KeyedWidgetItem::*text) {
    const QCollator& collator = PlaceCollator();
    std::vector<std::pair<QCollatorSortKey, std::size_t>> keyed;
    keyed.reserve(items.size());
    for (std::size_t k = 0; k < items.size(); ++k)
        keyed.emplace_back(collator.sortKey(items[k].*text), k);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : DigitsBefore(a.second, b.second);
    });
    std::vector<std::size_t> order;
    order.reserve(items.size());
    for (const auto& k : keyed)
        order.push_back(k.second);
    return order;
}

// Moves each record back past those that `before` puts after it (an
// insertion sort): true once all are in order, false when that takes more
// than `moves` moves (the records are then in order only part way).
template <class Before>
bool SettleInOrder(std::vector<std::size_t>& order, const Before& before, std::size_t moves) {
    for (std::size_t i = 1; i < order.size(); ++i) {
        const std::size_t moving = order[i];
        std::size_t at = i;
        for (; at > 0 && before(moving, order[at - 1]); --at) {
            if (moves-- == 0) {
                order[at] = moving;
                return false;
            }
            order[at] = order[at - 1];
        }
        order[at] = moving;
    }
    return true;
}

}  // namespace

void SortPlaceItems(std::vector<KeyedWidgetItem>& items) {
    const QCollator& collator = PlaceCollator();
    const auto before = [&](std::size_t a, std::size_t b) {
        const int order = collator.compare(items[a].full, items[b].full);
        return order != 0 ? order < 0 : a < b;
    };
    // The names' keys cost about half what the whole texts' do, and order
    // the records the same but where the padding and the record number
    // decide: names alike but for accents, or one name the start of another
    // ("Aden" and "Aden (Yemen)"). Each record then moves back past those whose
    // whole text sorts after its own, which puts those few right; where
    // they are many, the whole texts' keys order the records instead.
    std::vector<std::size_t> order = KeyOrder(items, &KeyedWidgetItem::shown);
    if (!SettleInOrder(order, before, items.size()))
        order = KeyOrder(items, &KeyedWidgetItem::full);
    std::vector<KeyedWidgetItem> sorted;
    sorted.reserve(items.size());
    for (std::size_t k : order)
        sorted.push_back(std::move(items[k]));
    items = std::move(sorted);
}
