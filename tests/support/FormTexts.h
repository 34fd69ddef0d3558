// The texts a form shows, found by the kind of control that shows them: the
// area each is drawn in, for the readability measure, and the room each
// caption has against the width its text needs.
#pragma once

#include "platform/widgets/StringGrid.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

// A text on the form: its control's name (a cell's with its column and
// row), and where it is drawn, in the form's coordinates.
struct ShownText {
    std::string name;
    QRect area;
};

namespace form_texts {

inline std::string NameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                     : w->objectName().toStdString();
}

// The area of a control's own text, inside its frame, bevel or box.
inline QRect LabelArea(QLabel* label) {
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return {};
    return label->contentsRect();
}

inline QRect ButtonArea(QAbstractButton* button) {
    if (button->text().isEmpty())
        return {};
    if (auto* tool = qobject_cast<QToolButton*>(button);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement contents =
        qobject_cast<QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
        : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                              : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(contents, &option, button);
}

inline QRect GroupTitleArea(QGroupBox* box) {
    if (box->title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                        box);
}

inline QRect EditArea(QLineEdit* edit) {
    if (edit->text().isEmpty())
        return {};
    const int frame = edit->hasFrame()
                          ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit)
                          : 0;
    return edit->rect().adjusted(frame, frame, -frame, -frame);
}

inline QRect ComboArea(QComboBox* combo) {
    // An editable box shows its text in its edit; an owner-drawn one draws
    // colour swatches, no text.
    if (combo->isEditable() || combo->currentText().isEmpty() || combo->inherits("TOwnerDrawCombo"))
        return {};
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                          QStyle::SC_ComboBoxEditField, combo);
}

inline void Add(std::vector<ShownText>& texts, QWidget* form, const QWidget* surface,
                const std::string& name, QRect area) {
    area &= surface->rect();
    if (area.width() > 1 && area.height() > 1)
        texts.push_back({name, QRect(surface->mapTo(form, area.topLeft()), area.size())});
}

inline void AddGridCells(std::vector<ShownText>& texts, QWidget* form, TStringGrid* grid) {
    for (int row = 0; row < grid->RowCount(); ++row)
        for (int col = 0; col < grid->ColCount(); ++col) {
            if (grid->Cell(col, row).find_first_not_of(' ') == AnsiString::npos)
                continue;
            const TRect r = grid->CellRect(col, row);
            const QWidget* surface =
                row < grid->FixedRows() ? grid->horizontalHeader()->viewport() : grid->viewport();
            Add(texts, form, surface,
                NameOf(grid) + "[" + std::to_string(col) + "," + std::to_string(row) + "]",
                QRect(r.Left, r.Top, r.Width(), r.Height()));
        }
}

inline void AddItems(std::vector<ShownText>& texts, QWidget* form, QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data().toString().trimmed().isEmpty())
            continue;
        Add(texts, form, view->viewport(), NameOf(view) + "[" + std::to_string(row) + "]",
            view->visualRect(index));
    }
}

}  // namespace form_texts

// Every text the form shows now: labels, buttons, group titles, edits,
// closed drop-down lists, memos, list items, grid cells and the menu bar's
// items. Hidden controls, empty texts and pictures are left out.
inline std::vector<ShownText> ShownTexts(QWidget* form) {
    using namespace form_texts;
    std::vector<ShownText> texts;
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // A dialog the form owns is a window of its own, with its own texts.
        if (!w->isVisibleTo(form) || w->window() != form->window())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            Add(texts, form, w, NameOf(w), LabelArea(label));
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            Add(texts, form, w, NameOf(w), ButtonArea(button));
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            Add(texts, form, w, NameOf(w), GroupTitleArea(box));
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            Add(texts, form, w,
                NameOf(edit->parentWidget() && qobject_cast<QComboBox*>(edit->parentWidget())
                           ? edit->parentWidget()
                           : w),
                EditArea(edit));
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            Add(texts, form, w, NameOf(w), ComboArea(combo));
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            if (!memo->document()->isEmpty())
                Add(texts, form, memo->viewport(), NameOf(w), memo->viewport()->rect());
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (!rich->document()->isEmpty())
                Add(texts, form, rich->viewport(), NameOf(w), rich->viewport()->rect());
        } else if (auto* grid = qobject_cast<TStringGrid*>(w))
            AddGridCells(texts, form, grid);
        else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            if (!qobject_cast<QHeaderView*>(view))
                AddItems(texts, form, view);
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* action : bar->actions())
                if (action->isVisible() && !action->text().isEmpty())
                    Add(texts, form, bar, NameOf(bar) + " " + action->text().toStdString(),
                        bar->actionGeometry(action));
        }
    }
    return texts;
}

// A caption: a one-line text that a control shows whole or cut, the width
// it needs in the control's font and the room the control gives it.
struct CaptionRoom {
    std::string name;
    QString text;
    int needed = 0;
    int room = 0;
};

// Every caption of the form: one-line plain-text labels, buttons, check
// and radio boxes, and group titles, that the form shows now.
inline std::vector<CaptionRoom> CaptionsOf(QWidget* form) {
    using namespace form_texts;
    std::vector<CaptionRoom> captions;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // A dialog the form owns is a window of its own, with its own texts.
        if (!w->isVisibleTo(form) || w->window() != form->window())
            continue;
        QString text;
        int room = 0;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const bool plain =
                label->textFormat() == Qt::PlainText ||
                (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
            if (!plain || label->wordWrap() || label->text().contains(u'\n') ||
                LabelArea(label).isEmpty())
                continue;
            text = label->text();
            const int m = label->margin();
            room = label->contentsRect().width() - 2 * m - std::max(0, label->indent());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const QRect area = ButtonArea(button);
            if (area.isEmpty())
                continue;
            text = QString(button->text()).remove(u'&');
            room = area.width();
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            if (box->title().isEmpty())
                continue;
            text = QString(box->title()).remove(u'&');
            room = box->contentsRect().width();
        } else {
            continue;
        }
        captions.push_back({NameOf(w), text, w->fontMetrics().horizontalAdvance(text), room});
    }
    return captions;
}
