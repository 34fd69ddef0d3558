#include "platform/widgets/FocusMark.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPen>

namespace {

// How far inside a button's edges the mark stands, clear of its frame.
constexpr int kButtonInset = 3;

// Paints the watched button as it paints itself, then the mark on top.
class ButtonFocusMark : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        // The button's own painting, through QObject's public entry.
        static_cast<QObject*>(button)->event(event);
        if (button->hasFocus()) {
            QPainter painter(button);
            DrawFocusMark(painter, button->rect().adjusted(kButtonInset, kButtonInset,
                                                           -kButtonInset, -kButtonInset));
        }
        return true;
    }
};

}  // namespace

void DrawFocusMark(QPainter& painter, const QRect& rect) {
    if (rect.width() < 2 || rect.height() < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // The outline of the pixels at the rectangle's edges.
    const QRect edge = rect.adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(edge);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(edge);
    painter.restore();
}

void MarkFocusOf(QAbstractButton* button) {
    // One painter serves every button; it lives as long as the program.
    static ButtonFocusMark* const mark = new ButtonFocusMark;
    button->installEventFilter(mark);
}
