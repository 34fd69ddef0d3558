// A bare Qt Widgets window of the diary's size that ends right after its
// first paint: the floor against which bench_startup measures the diary.
// With the argument "text" it shows one line of text, so that it sets up
// the fonts as every window with a word on it does.
#include "platform/widgets/FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Miravel v4.4");
    window.resize(632, 454);
    if (argc > 1 && std::strcmp(argv[1], "text") == 0)
        (new QLabel("Hijri Calendar", &window))->move(10, 10);
    AtFirstPaint(&window, [] { std::_Exit(0); });
    window.show();
    return QApplication::exec();
}
