// The start-up benchmark's stop watch: a Qt plug-in that a program loads
// through its environment (QT_PLUGIN_PATH naming the folder above
// "generic/", and QT_QPA_GENERIC_PLUGINS=firstpaintexit:<name>), and that
// ends the program right after the first paint of its window of that object
// name (the class name where the window has none). The paint comes with the
// window's first exposure on screen, or with a later update where that
// exposure painted nothing; the plug-in lets the window handle that event
// and then ends the process at once, in the same turn, so that nothing the
// program does after its window is on screen is counted. Where the
// environment names a file descriptor in FIRST_PAINT_CLOCK_FD, the moment of
// the paint (the monotonic clock, in nanoseconds) is written there first.
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QWidget>
#include <QWindow>

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

void TellTheMoment() {
    bool named = false;
    const int fd = qEnvironmentVariableIntValue("FIRST_PAINT_CLOCK_FD", &named);
    if (!named)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string text =
        std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec) + "\n";
    [[maybe_unused]] const ssize_t written = write(fd, text.data(), text.size());
}

class FirstPaintExit : public QObject {
public:
    explicit FirstPaintExit(QString name) : name_(std::move(name)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint && object->isWidgetType() &&
            IsTarget(*static_cast<QWidget*>(object)))
            painted_ = true;
        if ((type != QEvent::Expose && type != QEvent::UpdateRequest) || !object->isWindowType() ||
            !OfTarget(*static_cast<QWindow*>(object)))
            return false;
        painted_ = false;
        object->event(event);  // the window paints what is exposed or due
        if (painted_) {
            TellTheMoment();
            std::_Exit(0);
        }
        return true;
    }

private:
    bool IsTarget(const QWidget& widget) const {
        if (!widget.isWindow())
            return false;
        const QString name = widget.objectName().isEmpty()
                                 ? QString::fromLatin1(widget.metaObject()->className())
                                 : widget.objectName();
        return name == name_;
    }

    bool OfTarget(const QWindow& window) const {
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == &window)
                return IsTarget(*widget);
        return false;
    }

    QString name_;
    bool painted_ = false;
};

}  // namespace

class FirstPaintExitPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "first_paint_exit.json")

public:
    QObject* create(const QString&, const QString& name) override {
        return new FirstPaintExit(name);
    }
};

#include "first_paint_exit.moc"
