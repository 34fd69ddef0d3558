#include "platform/widgets/FirstPaint.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// Waits for the window's exposure on screen, which paints it at once; the
// work then follows as the next event, once the painted window is shown, or
// with `sameTurn` right after the paint, before anything else queued.
class FirstPaintWatch : public QObject {
public:
    // Goes with `owner`, and with the window, of which `owner` is part.
    FirstPaintWatch(QWidget* owner, std::function<void()> work, bool sameTurn)
        : QObject(owner), window_(owner->window()), work_(std::move(work)), sameTurn_(sameTurn) {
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
        const std::function<void()> work = std::move(work_);
        deleteLater();
        work();
        return true;
    }

private:
    void RunSoon() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                const std::function<void()> work = std::move(work_);
                deleteLater();
                work();
            },
            Qt::QueuedConnection);
    }

    QWidget* window_;
    std::function<void()> work_;
    bool sameTurn_;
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
