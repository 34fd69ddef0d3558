// The mark of the control that has the keyboard focus. The desktop's style
// may leave it out (Fusion marks only a focus that the Tab key moved), so a
// button the program focused, or a grid's current cell, would show nothing.
#pragma once

class QAbstractButton;
class QPainter;
class QRect;

// A dotted rectangle just inside `rect`, its dots black over a white line so
// that it shows on any background. The painter is left as it was.
void DrawFocusMark(QPainter& painter, const QRect& rect);
// The button draws the mark over its face while it has the focus.
void MarkFocusOf(QAbstractButton* button);
