/*
 * Keyed items stored in Qt widgets: each item displays only its visible text and keeps its full
 * text in Qt::UserRole. KeyedListBox and KeyedComboBox mirror each other, and each change runs
 * under a QSignalBlocker, so the form's handlers see only the user's actions. Reads go through
 * KeyedItem, which falls back to the displayed text for an item that has no stored full text, and
 * an index outside the list raises EListError.
 */
#include "calendar/widgets/KeyedList.h"

#include "calendar/Projglob.h"
#include "platform/core/Exceptions.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStringList>

namespace {

bool InRange(int i, int count) {
    return i >= 0 && i < count;
}

QString VisibleText(const AnsiString& item) {
    return ToQString(KeyedItemVisibleText(item));
}

// The widget texts of full texts.
std::vector<KeyedWidgetItem> WidgetItemsOf(const std::vector<AnsiString>& items) {
    std::vector<KeyedWidgetItem> out;
    out.reserve(items.size());
    for (const AnsiString& item : items)
        out.push_back({VisibleText(item), ToQString(item)});
    return out;
}

// The full text kept beside the item, or the text shown when there is none.
AnsiString FullText(const QVariant& kept, const QString& shown) {
    // An invalid value means the item was added to the widget directly, without a full text.
    return FromQString(kept.isValid() ? kept.toString() : shown);
}

}  // namespace

AnsiString KeyedItemText(const AnsiString& visible, const AnsiString& key) {
    return visible + ListItemPadding + key;
}

AnsiString KeyedItemVisibleText(const AnsiString& item) {
    // With no padding there is nothing to cut away, so the item is its own visible text.
    if (ListItemPadding.empty())
        return item;
    // The last run of padding: a visible text may itself end in blanks.
    const std::size_t at = item.rfind(ListItemPadding);
    // With "Smith" plus 3 blanks as the visible text, the item holds 57 blanks; the last match
    // starts 3 blanks into that run, so "Smith   " keeps its 8 characters.
    return at == AnsiString::npos ? item : item.substr(0, at);
}

KeyedWidgetItem KeyedWidgetItemOf(const AnsiString& visible, const AnsiString& key) {
    QString full = ToQString(KeyedItemText(visible, key));
    // The text is converted once, and the shown part is taken as a prefix of the full text.
    return {full.left(static_cast<qsizetype>(visible.size())), std::move(full)};
}

void ThrowListIndexError(int i) {
    throw EListError(Format("List index out of bounds (%d)", i));
}

AnsiString KeyedItem(const QListWidget* list, int i) {
    // item() gives null for a row outside the list, which becomes the list index error.
    const QListWidgetItem* item = list->item(i);
    if (!item)
        ThrowListIndexError(i);
    return FullText(item->data(Qt::UserRole), item->text());
}

AnsiString KeyedItem(const QComboBox* combo, int i) {
    // A combo box gives an empty text for a bad index rather than failing, so the index is checked
    // first.
    if (!InRange(i, combo->count()))
        ThrowListIndexError(i);
    return FullText(combo->itemData(i), combo->itemText(i));
}

// ---- KeyedListBox

void KeyedListBox::Clear() {
    // The blocker lifts when it goes out of scope, so no signal escapes during the change.
    const QSignalBlocker quiet(list_);
    list_->clear();
}

void KeyedListBox::Insert(int at, const AnsiString& item) {
    const QSignalBlocker quiet(list_);
    auto* entry = new QListWidgetItem(VisibleText(item));
    entry->setData(Qt::UserRole, ToQString(item));
    list_->insertItem(at, entry);
}

void KeyedListBox::Append(const std::vector<AnsiString>& items) {
    Append(WidgetItemsOf(items));
}

void KeyedListBox::Append(const std::vector<KeyedWidgetItem>& items) {
    const QSignalBlocker quiet(list_);
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(items.size()));
    for (const KeyedWidgetItem& item : items)
        shown << item.shown;
    // The first new row is recorded before adding, because addItems takes only the display
    // strings; the full texts are then set on rows first..first+n-1.
    const int first = list_->count();
    list_->addItems(shown);
    for (std::size_t i = 0; i < items.size(); ++i)
        list_->item(first + static_cast<int>(i))->setData(Qt::UserRole, items[i].full);
}

int KeyedListBox::Count() const {
    return list_->count();
}

AnsiString KeyedListBox::Item(int i) const {
    return KeyedItem(list_, i);
}

AnsiString KeyedListBox::Key(int i) const {
    return ListItemKey(Item(i));
}

void KeyedListBox::Select(int i) {
    const QSignalBlocker quiet(list_);
    // Any out-of-range index clears the current row instead of keeping the old one.
    list_->setCurrentRow(InRange(i, Count()) ? i : -1);
}

int KeyedListBox::Selected() const {
    return list_->currentRow();
}

// ---- KeyedComboBox

void KeyedComboBox::Clear() {
    const QSignalBlocker quiet(combo_);
    combo_->clear();
}

void KeyedComboBox::Insert(int at, const AnsiString& item) {
    const QSignalBlocker quiet(combo_);
    const bool hadCurrent = combo_->currentIndex() >= 0;
    combo_->insertItem(at, VisibleText(item), ToQString(item));
    // A combo box makes its first item current by itself.
    if (!hadCurrent)
        combo_->setCurrentIndex(-1);
}

void KeyedComboBox::Append(const std::vector<AnsiString>& items) {
    Append(WidgetItemsOf(items));
}

void KeyedComboBox::Append(const std::vector<KeyedWidgetItem>& items) {
    const QSignalBlocker quiet(combo_);
    const bool hadCurrent = combo_->currentIndex() >= 0;
    // A combo box's default model is a QStandardItemModel; the per-item fallback below covers any
    // other model.
    auto* model = qobject_cast<QStandardItemModel*>(combo_->model());
    if (model) {
        // Items made whole before they join the model: one insertion, and no
        // change notice per item.
        QList<QStandardItem*> rows;
        rows.reserve(static_cast<qsizetype>(items.size()));
        for (const KeyedWidgetItem& item : items) {
            auto* row = new QStandardItem(item.shown);
            row->setData(item.full, Qt::UserRole);
            rows << row;
        }
        // Inserting at count() appends the rows, and the model takes ownership of them.
        model->invisibleRootItem()->insertRows(combo_->count(), rows);
    } else {
        for (const KeyedWidgetItem& item : items)
            combo_->addItem(item.shown, item.full);
    }
    // This restores the "no current item" state when the combo box had one before the insertion.
    if (!hadCurrent)
        combo_->setCurrentIndex(-1);
}

int KeyedComboBox::Count() const {
    return combo_->count();
}

AnsiString KeyedComboBox::Item(int i) const {
    return KeyedItem(combo_, i);
}

AnsiString KeyedComboBox::Key(int i) const {
    return ListItemKey(Item(i));
}

void KeyedComboBox::Select(int i) {
    const QSignalBlocker quiet(combo_);
    combo_->setCurrentIndex(InRange(i, Count()) ? i : -1);
}

int KeyedComboBox::Selected() const {
    return combo_->currentIndex();
}
