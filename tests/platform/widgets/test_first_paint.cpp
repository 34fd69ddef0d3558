#include "platform/widgets/FirstPaint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>

#include <gtest/gtest.h>

namespace {

// A window whose label tells whether it has been painted.
class PaintedLabel : public QLabel {
public:
    using QLabel::QLabel;
    bool painted = false;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        painted = true;
    }
};

void ProcessEventsFor(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QApplication::processEvents();
}

// The work waits for the window's first paint, and comes right after it:
// whether the window is shown after the request, before it, or has been
// painted already; or, asked for in the paint's own turn, at once after it.
TEST(FirstPaint, WorkComesRightAfterTheWindowIsPainted) {
    enum class When { ShownAfter, ShownBefore, PaintedBefore };
    const struct {
        const char* name;
        When when;
        bool sameTurn;
    } cases[] = {{"shown after the request", When::ShownAfter, false},
                 {"shown before it", When::ShownBefore, false},
                 {"painted already", When::PaintedBefore, false},
                 {"in the paint's turn", When::ShownAfter, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(200, 100);
        auto* label = new PaintedLabel("Birthdays", &window);
        if (c.when != When::ShownAfter)
            window.show();
        if (c.when == When::PaintedBefore)
            ProcessEventsFor(50);
        EXPECT_EQ(AwaitingFirstPaint(label), c.when == When::ShownBefore);
        bool ran = false, paintedFirst = false;
        const auto work = [&] {
            ran = true;
            paintedFirst = label->painted;
        };
        if (c.sameTurn)
            AtFirstPaint(label, work);
        else
            AfterFirstPaint(label, work);
        if (c.when == When::ShownAfter) {
            ProcessEventsFor(20);
            EXPECT_FALSE(ran);  // not before the window shows
            window.show();
        }
        EXPECT_FALSE(ran);  // never in the request itself
        ProcessEventsFor(50);
        EXPECT_TRUE(ran);
        EXPECT_TRUE(paintedFirst);
        EXPECT_FALSE(AwaitingFirstPaint(label));
    }
}

// A window destroyed between its paint and the work takes the work along:
// nothing runs on what is gone.
TEST(FirstPaint, AWindowDestroyedAfterItsPaintTakesItsWorkAlong) {
    bool ran = false;
    {
        QWidget window;
        auto* label = new PaintedLabel("Birthdays", &window);
        window.show();
        AfterFirstPaint(&window, [&] { ran = true; });
        QElapsedTimer waited;
        waited.start();
        while (!label->painted && waited.elapsed() < 1000)
            QApplication::processEvents();
        ASSERT_TRUE(label->painted);
        ASSERT_FALSE(ran);
    }
    ProcessEventsFor(50);
    EXPECT_FALSE(ran);
}

}  // namespace
