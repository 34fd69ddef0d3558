// Keys pressed as the user presses them: each goes to the control of the
// window that has the focus (to the window itself when none has), and
// through Qt's own handling of it, Tab moving the focus on included.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

inline void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

// Types the text key by key into the control that has the focus.
inline void Type(QWidget* window, const char* text) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClicks(target, text);
}

// Chooses a menu bar item as the keyboard does: Alt and the menu's letter,
// then the item's letter in the menu that opens.
inline void ChooseFromMenu(QWidget* window, Qt::Key menu, Qt::Key item) {
    Press(window, menu, Qt::AltModifier);
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, item);
}

// Types the text into the control, each character as the keyboard of its
// own language sends it: a key press and release that carry the character
// (also one beyond the Latin letters, which QTest::keyClicks cannot send).
inline void TypeText(QWidget* control, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, c);
        QApplication::sendEvent(control, &release);
        i += n - 1;
    }
}

// Presses Tab until the control has the focus, at most `most` times; false
// when the focus never reaches it.
inline bool TabTo(QWidget* window, const QWidget* control, int most = 40) {
    for (int i = 0; i < most && window->focusWidget() != control; ++i)
        Press(window, Qt::Key_Tab);
    return window->focusWidget() == control;
}

// Brings the window to the front as the desktop does when a dialog over it
// closes; the dialog's next showing is then an activation of its own.
inline void BringToFront(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::processEvents();
}
