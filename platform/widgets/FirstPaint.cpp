#include "platform/widgets/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// A user's input that makes the program act: keys, clicks, the wheel, a
// touch. The pointer's coming and going over a window that appears under it
// is none.
bool IsUsersInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        return false;
    default:
        return event.isInputEvent();
    }
}

// A tick of one of the program's timers; the widgets' own timers (a view's
// delayed layout, a cursor's blink) are none.
bool IsTimersTick(const QObject* watched, const QEvent& event) {
    return event.type() == QEvent::Timer && qobject_cast<const QTimer*>(watched);
}

// Calls `before` right before the first user's input or timer's tick that
// reaches the program, as long as it lives.
class InputWatch : public QObject {
public:
    InputWatch(QObject* owner, std::function<void()> before)
        : QObject(owner), before_(std::move(before)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (IsUsersInput(*event) || IsTimersTick(watched, *event))
            before_();
        return false;
    }

private:
    std::function<void()> before_;
};

// Waits for the window's exposure on screen, which paints it at once; the
// work then follows as the next event, once the painted window is shown, or
// with `sameTurn` right after the paint, before anything else queued (and
// right before a user's input or a timer's tick that comes first).
class FirstPaintWatch : public QObject {
public:
    // Goes with `owner`, and with the window, of which `owner` is part.
    FirstPaintWatch(QWidget* owner, std::function<void()> work, bool sameTurn)
        : QObject(owner), window_(owner->window()), work_(std::move(work)), sameTurn_(sameTurn) {
        if (sameTurn_)
            inputWatch_ = new InputWatch(this, [this] { RunNow(); });
        QWindow* handle = window_->windowHandle();
        if (handle && handle->isExposed())
            RunSoon();
        else if (handle)
            handle->installEventFilter(this);
        else
            window_->installEventFilter(this);  // the handle comes with the first show
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            if (event->type() == QEvent::Show && window_->windowHandle()) {
                window_->removeEventFilter(this);
                window_->windowHandle()->installEventFilter(this);
            }
            return false;
        }
        if (event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed())
            return false;
        watched->removeEventFilter(this);
        if (!sameTurn_) {
            RunSoon();
            return false;
        }
        watched->event(event);  // the paint
        RunNow();
        return true;
    }

private:
    void RunNow() {
        if (!work_)
            return;
        const std::function<void()> work = std::move(work_);
        work_ = nullptr;
        if (inputWatch_)  // goes with this watch
            QCoreApplication::instance()->removeEventFilter(inputWatch_);
        if (QWindow* handle = window_->windowHandle())
            handle->removeEventFilter(this);
        window_->removeEventFilter(this);
        deleteLater();
        work();
    }

    void RunSoon() {
        QMetaObject::invokeMethod(
            this, [this] { RunNow(); }, Qt::QueuedConnection);
    }

    QWidget* window_;
    std::function<void()> work_;
    bool sameTurn_;
    InputWatch* inputWatch_ = nullptr;
};

}  // namespace

bool AwaitingFirstPaint(const QWidget* widget) {
    const QWidget* window = widget->window();
    const QWindow* handle = window->windowHandle();
    return window->isVisible() && !(handle && handle->isExposed());
}

void AfterFirstPaint(QWidget* widget, std::function<void()> work) {
    new FirstPaintWatch(widget, std::move(work), false);
}

void AtFirstPaint(QWidget* widget, std::function<void()> work) {
    new FirstPaintWatch(widget, std::move(work), true);
}
