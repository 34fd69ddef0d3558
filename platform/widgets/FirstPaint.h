// A window's first paint: what the user need not wait for before the window
// shows (a long list beside it, forms that only a user's command opens) runs
// right after it.
#pragma once

#include <functional>

class QWidget;

// Whether the window of `widget` is shown but not yet painted on screen.
bool AwaitingFirstPaint(const QWidget* widget);

// Runs `work` from the event loop right after the window of `widget` is
// first painted on screen, or at the next turn of the loop when it has been
// painted already. Nothing runs when the widget (or its window) goes before.
void AfterFirstPaint(QWidget* widget, std::function<void()> work);

// As AfterFirstPaint, but in the very turn of the first paint, once the
// window is painted: nothing else queued comes between. A user's input (a
// key, a click) or a timer's tick that reaches the program before that paint
// has the work run first, right before it: the program's handlers find done
// what the work does, from the first event on.
void AtFirstPaint(QWidget* widget, std::function<void()> work);
