// A bare Qt Widgets window of the diary's size that ends right after its
// first paint: the floor against which bench_startup measures the diary.
#include "platform/widgets/FirstPaint.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Miravel v4.4");
    window.resize(632, 454);
    AfterFirstPaint(&window, [] { std::_Exit(0); });
    window.show();
    return QApplication::exec();
}
