#include "platform/widgets/FieldEdit.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace {

// The typing limit of a box, kept for ShowFieldText.
constexpr const char* kTypingLimit = "recordFieldTypingLimit";
// How long a hint stays when the user goes on typing.
constexpr int kHintMilliseconds = 5000;

class CodePageValidator : public QValidator {
public:
    explicit CodePageValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int&) const override {
        if (FitsCodePage(input))
            return Acceptable;
        TellRefusedCharacters(edit_, input);
        return Invalid;
    }

private:
    QLineEdit* edit_;
};

// The characters of the text that the code page cannot hold, each once, in
// the order typed; a character beyond 16 bits keeps its two halves together.
QStringList Refused(const QString& text) {
    QStringList refused;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString c = text.mid(i, n);
        if (!FitsCodePage(c) && !refused.contains(c))
            refused << c;
        i += n - 1;
    }
    return refused;
}

// A tooltip-like line under its box, which goes when the box loses the
// focus, its window hides, or after a few seconds.
class Hint : public QLabel {
public:
    explicit Hint(QWidget* box) : QLabel(box, Qt::ToolTip | Qt::FramelessWindowHint), box_(box) {
        setObjectName(RefusedCharactersHint);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
        setMargin(2);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
        box->installEventFilter(this);
        box->window()->installEventFilter(this);
    }
    void Show(const QString& text) {
        setText(text);
        adjustSize();
        move(box_->mapToGlobal(QPoint(0, box_->height())));
        show();
        timer_.start(kHintMilliseconds);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusOut:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::WindowDeactivate:
            hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* box_;
    QTimer timer_;
};

}  // namespace

void TellRefusedCharacters(QWidget* box, const QString& typed) {
    const QStringList refused = Refused(typed);
    if (refused.isEmpty())
        return;
    // The box's hint, made at its first refusal; only a Hint has that name.
    auto* hint = static_cast<Hint*>(
        box->findChild<QLabel*>(RefusedCharactersHint, Qt::FindDirectChildrenOnly));
    if (!hint)
        hint = new Hint(box);
    hint->Show(refused.join(u' ') +
               QStringLiteral(" cannot be stored here: only Western European characters can."));
}

void LimitToRecordField(QLineEdit* edit, int fieldSize) {
    const int limit = fieldSize > 1 ? fieldSize - 1 : 0;
    edit->setProperty(kTypingLimit, limit);
    edit->setMaxLength(limit);
    edit->setValidator(new CodePageValidator(edit));
}

void LimitToRecordField(QComboBox* combo, int fieldSize) {
    if (QLineEdit* edit = combo->lineEdit())
        LimitToRecordField(edit, fieldSize);
}

void ShowFieldText(QLineEdit* edit, const AnsiString& text) {
    const QString shown = ToQString(text);
    const QVariant limit = edit->property(kTypingLimit);
    if (limit.isValid())
        edit->setMaxLength(std::max(limit.toInt(), static_cast<int>(shown.size())));
    edit->setText(shown);
}

void ShowFieldText(QComboBox* combo, const AnsiString& text) {
    if (QLineEdit* edit = combo->lineEdit())
        ShowFieldText(edit, text);
    else
        combo->setEditText(ToQString(text));
}
