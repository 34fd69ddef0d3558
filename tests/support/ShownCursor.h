// The cursor the application shows over all of its windows, as the user
// sees it: the busy cursor is Qt's override cursor.
#pragma once

#include "platform/widgets/Forms.h"

#include <QApplication>
#include <QCursor>

// crHourGlass while the busy cursor is up, crDefault while no cursor is set
// over the application; -1 for any other cursor.
inline int ShownCursor() {
    const QCursor* cursor = QApplication::overrideCursor();
    if (!cursor)
        return crDefault;
    return cursor->shape() == Qt::WaitCursor ? crHourGlass : -1;
}
