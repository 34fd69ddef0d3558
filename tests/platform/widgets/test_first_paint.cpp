#include "platform/widgets/FirstPaint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

// Runs the event loop until `done`, for a second at most.
void ProcessEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 1000)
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

// A window whose label counts the keys and clicks it receives, noting each
// time whether the work had been done by then.
class InputLabel : public PaintedLabel {
public:
    using PaintedLabel::PaintedLabel;
    std::function<bool()> done;
    std::vector<bool> doneAtInput;

protected:
    void keyPressEvent(QKeyEvent*) override { doneAtInput.push_back(done()); }
    void mousePressEvent(QMouseEvent*) override { doneAtInput.push_back(done()); }
};

// A key, a click or a timer's tick that reaches the program before the
// window's first paint has the paint's work done first, once; the pointer
// passing over the window and the widgets' own timers do not.
TEST(FirstPaint, InputBeforeThePaintHasTheWorkDoneFirst) {
    enum class Event { Key, Click, TimersTick, Hover, WidgetsOwnTimer };
    const struct {
        const char* name;
        Event event;
        bool doneFirst;
    } cases[] = {{"a key", Event::Key, true},
                 {"a click", Event::Click, true},
                 {"a timer's tick", Event::TimersTick, true},
                 {"the pointer coming over", Event::Hover, false},
                 {"a widget's own timer", Event::WidgetsOwnTimer, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(200, 100);
        auto* label = new InputLabel("Birthdays", &window);
        int runs = 0;
        label->done = [&] { return runs > 0; };
        AtFirstPaint(label, [&] { ++runs; });
        window.show();  // shown, not yet painted
        ASSERT_TRUE(AwaitingFirstPaint(label));
        QTimer timer;
        bool doneAtTick = false;
        QObject::connect(&timer, &QTimer::timeout, [&] { doneAtTick = runs > 0; });
        switch (c.event) {
        case Event::Key:
            QTest::keyClick(label, Qt::Key_A);
            EXPECT_EQ(label->doneAtInput, std::vector<bool>{true});
            break;
        case Event::Click:
            QTest::mouseClick(label, Qt::LeftButton);
            EXPECT_EQ(label->doneAtInput, std::vector<bool>{true});
            break;
        case Event::TimersTick: {
            timer.start(60000);
            QTimerEvent tick(timer.timerId());
            QApplication::sendEvent(&timer, &tick);
            EXPECT_TRUE(doneAtTick);
            break;
        }
        case Event::Hover: {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(label, &enter);
            break;
        }
        case Event::WidgetsOwnTimer: {
            QTimerEvent tick(1);
            QApplication::sendEvent(label, &tick);
            break;
        }
        }
        EXPECT_EQ(runs, c.doneFirst ? 1 : 0);
        ProcessEventsUntil([&] { return label->painted && runs > 0; });
        EXPECT_TRUE(label->painted);
        EXPECT_EQ(runs, 1);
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
