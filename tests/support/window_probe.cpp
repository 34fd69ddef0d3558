// A Qt plug-in that a program under test loads through its environment
// (QT_PLUGIN_PATH naming the folder above "generic/", and
// QT_QPA_GENERIC_PLUGINS=windowprobe). It changes nothing in the program: it
// writes one line to standard output for every window that shows or hides,
// so that a test sees what an installed program puts on screen:
//
//   shown<TAB>TfrmMain<TAB>Miravel v4.4<TAB>
//   shown<TAB>QMessageBox<TAB>Error<TAB>Cannot open events.dat file
//
// that is, the window's object name (its class when it has none), its
// caption and, for a message box, its text.
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>

namespace {

class WindowProbe : public QObject {
public:
    WindowProbe() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            auto* window = qobject_cast<QWidget*>(object);
            if (window && window->isWindow())
                Write(event->type() == QEvent::Show ? "shown" : "hidden", *window);
        }
        return false;
    }

private:
    static void Write(const char* what, const QWidget& window) {
        const QString name = window.objectName().isEmpty()
                                 ? QString::fromLatin1(window.metaObject()->className())
                                 : window.objectName();
        const auto* box = qobject_cast<const QMessageBox*>(&window);
        const QString line = QStringList{QString::fromLatin1(what), name, window.windowTitle(),
                                         box ? box->text() : QString()}
                                 .join('\t')
                                 .replace('\n', ' ');
        std::fputs(line.toUtf8().append('\n').constData(), stdout);
        std::fflush(stdout);
    }
};

}  // namespace

class WindowProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_probe.json")

public:
    QObject* create(const QString&, const QString&) override { return new WindowProbe; }
};

#include "window_probe.moc"
