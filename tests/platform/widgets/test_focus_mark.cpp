// The focus mark: a button that has the focus, and the current cell of a grid
// that has it, show a dotted rectangle, also where the desktop's style draws
// nothing for a focus that the program moved (Fusion marks only a focus that
// Tab moved). The mark shows on light and dark faces alike.
#include "platform/widgets/FormResource.h"
#include "platform/widgets/StringGrid.h"
#include "tests/support/Keyboard.h"

#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Whether a colour channel differs by more than half its scale: the mark's
// dots, or its line, on any face.
bool Stands(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())}) > 128;
}

// The pixels in `rect` that stand out in `after` against `before`.
int ChangedPixels(const QImage& before, const QImage& after, const QRect& rect) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (Stands(before.pixelColor(x, y), after.pixelColor(x, y)))
                ++n;
    return n;
}

// The pixels on the outline of `rect`.
int Perimeter(const QRect& rect) {
    return 2 * (rect.width() + rect.height()) - 4;
}

// The outline `inset` pixels inside the rectangle, and what lies inside it.
QRect Ring(const QRect& r, int inset) {
    return r.adjusted(inset, inset, -inset, -inset);
}

QImage Grab(QWidget* w) {
    return w->grab().toImage();
}

TEST(FocusMark, AFocusedButtonShowsIt) {
    const struct {
        const char* what;
        bool tool, flat, dark;
    } cases[] = {
        {"push button", false, false, false},
        {"push button on a dark desktop", false, false, true},
        {"tool button", true, false, false},
        {"flat tool button", true, true, false},
        {"flat tool button on a dark desktop", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget form;
        form.resize(200, 100);
        if (c.dark)
            form.setPalette(QPalette(QColor(0x35, 0x35, 0x35)));
        auto* other = new QLineEdit(&form);
        other->setGeometry(5, 5, 100, 21);
        QAbstractButton* button;
        if (c.tool) {
            auto* tool = new QToolButton(&form);
            tool->setAutoRaise(c.flat);
            tool->setFocusPolicy(Qt::StrongFocus);
            tool->setGeometry(5, 40, 22, 22);
            button = tool;
        } else {
            button = new QPushButton("&Ok", &form);
            button->setGeometry(50, 40, 75, 25);
        }
        BringToFront(&form);
        other->setFocus();
        const QImage plain = Grab(button);
        ApplyFormResource(&form);

        other->setFocus();
        const QImage unfocused = Grab(button);
        // Without the focus the button is drawn as it draws itself.
        EXPECT_EQ(unfocused, plain);
        button->setFocus();
        ASSERT_TRUE(button->hasFocus());
        const QImage focused = Grab(button);

        const QRect ring = Ring(button->rect(), 3);
        const int onRing = ChangedPixels(unfocused, focused, ring) -
                           ChangedPixels(unfocused, focused, Ring(ring, 1));
        EXPECT_GE(onRing, Perimeter(ring) / 4);
        // Nothing else of the face changes.
        EXPECT_EQ(ChangedPixels(unfocused, focused, button->rect()), onRing);
    }
}

// An owner-drawn grid's cells, filled with one colour.
class FilledGrid : public TStringGrid {
public:
    FilledGrid(TColor fill, bool rowSelect) {
        SetColCount(3);
        SetRowCount(3);
        SetDefaultColWidth(30);
        SetDefaultRowHeight(20);
        SetDefaultDrawing(false);
        SetRowSelect(rowSelect);
        SetCell(0, 0, "x");
        resize(150, 100);
        connect(this, &TStringGrid::DrawCell, this, [this, fill](int, int, TRect r) {
            Canvas()->SetBrushColor(fill);
            Canvas()->FillRect(r);
        });
    }
    QRect Cell(int col, int row) const {
        const TRect r = CellRect(col, row);
        return {r.Left, r.Top, r.Width(), r.Height()};
    }
};

// The current cell shows the mark inside its own rectangle while the grid
// has the focus; where rows are selected whole, the mark runs round the row.
TEST(FocusMark, AFocusedGridShowsItOnTheCurrentCell) {
    const struct {
        const char* what;
        TColor fill;
        bool rowSelect;
    } cases[] = {
        {"white cells", clWhite, false},
        {"navy cells", clNavy, false},
        {"rows selected whole", clYellow, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget form;
        form.resize(200, 150);
        auto* other = new QLineEdit(&form);
        other->setGeometry(5, 5, 100, 21);
        auto* grid = new FilledGrid(c.fill, c.rowSelect);
        grid->setParent(&form);
        grid->move(5, 30);
        BringToFront(&form);
        grid->SetCurrent(1, 1);

        other->setFocus();
        const QImage unfocused = Grab(grid->viewport());
        grid->setFocus();
        ASSERT_TRUE(grid->hasFocus());
        const QImage focused = Grab(grid->viewport());

        const QRect current = grid->Cell(1, 1);
        if (!c.rowSelect) {
            const int marked = ChangedPixels(unfocused, focused, current);
            EXPECT_GE(marked, Perimeter(current) / 4);
            // Inside the cell, on its edge only.
            EXPECT_EQ(ChangedPixels(unfocused, focused, Ring(current, 1)), 0);
            EXPECT_EQ(ChangedPixels(unfocused, focused, focused.rect()), marked);
        } else {
            // The row's outline: top and bottom in every cell, the sides
            // only at the row's ends.
            const QRect row = grid->Cell(0, 1).united(grid->Cell(2, 1));
            const int marked = ChangedPixels(unfocused, focused, row);
            EXPECT_GE(marked, (2 * row.width()) / 4);
            const QRect middleLeftEdge(current.left(), current.top() + 1, 1, current.height() - 2);
            EXPECT_EQ(ChangedPixels(unfocused, focused, middleLeftEdge), 0);
            const QRect firstLeftEdge(row.left(), row.top() + 1, 1, row.height() - 2);
            EXPECT_GE(ChangedPixels(unfocused, focused, firstLeftEdge), 2);
            EXPECT_EQ(ChangedPixels(unfocused, focused, focused.rect()), marked);
        }
    }
}

}  // namespace
