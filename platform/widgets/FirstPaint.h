// A window's first paint: what the user need not wait for before the window
// shows (a long list beside it) runs right after it, from the event loop.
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
// window is painted: nothing else queued comes between. For timing the
// start-up from outside.
void AtFirstPaint(QWidget* widget, std::function<void()> work);
