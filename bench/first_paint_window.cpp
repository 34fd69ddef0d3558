// A bare Qt Widgets window of the diary's size: the floor against which
// bench_startup measures the diary. It bears the diary's main window's name,
// so that the same stop watch ends both right after their first paint. With
// the argument "text" it shows one line of text, so that it sets up the
// fonts as every window with a word on it does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName("TfrmMain");
    window.setWindowTitle("Miravel v4.4");
    window.resize(632, 454);
    if (argc > 1 && std::strcmp(argv[1], "text") == 0)
        (new QLabel("Hijri Calendar", &window))->move(10, 10);
    window.show();
    return QApplication::exec();
}
