// A shown window brought on screen as a display does in its own turn of the
// event loop, with what follows its first paint done.
#pragma once

#include <QApplication>
#include <QWidget>
#include <QWindow>

// False when the window is not exposed within a number of turns.
inline bool OnScreen(QWidget* widget) {
    const QWidget* window = widget->window();
    for (int turn = 0; turn < 100; ++turn) {
        QApplication::processEvents();
        if (window->windowHandle() && window->windowHandle()->isExposed()) {
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}
