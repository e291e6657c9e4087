/*
 * Drives a CanvasWidget without a real user: frames are requested by direct calls and read back as
 * pixels, pointer input goes straight into pointerEvent, and keys arrive as Qt events. Each test
 * gets a fresh 100 by 80 canvas already attached to the widget, adds display objects to it, then
 * checks the frame or the state those objects end in. Keyboard focus is the exception to that
 * isolation, as it is cleared through a static call.
 */
#include "runtime/display/CanvasWidget.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace rt {
namespace {

struct WidgetFixture : ::testing::Test {
    std::shared_ptr<Canvas> canvas = Canvas::create(100, 80);
    CanvasWidget widget;
    void SetUp() override { widget.setCanvas(canvas); }
};

TEST_F(WidgetFixture, SizedToTheCanvasAndShowsChanges) {
    EXPECT_EQ(widget.size(), QSize(100, 80));
    auto b = Bitmap::create(PixelBuffer::create(10, 10, 0xFFFF0000u));
    canvas->addChild(b);
    widget.renderFrame();
    EXPECT_EQ(widget.frame()->getPixel32(5, 5), 0xFFFF0000u);
    // Only the pixel buffer is written here; neither the bitmap nor the canvas is called, so the
    // next frame has to pick up the change by itself.
    b->bitmapData()->fillRect(QRect(0, 0, 10, 10), 0xFF00FF00u);
    widget.renderFrame();
    EXPECT_EQ(widget.frame()->getPixel32(5, 5), 0xFF00FF00u);
    canvas->setSize(50, 40);
    widget.refresh();
    EXPECT_EQ(widget.size(), QSize(50, 40));
}

// A frame drawn ahead of the paint (as an action does, to learn whether it can be drawn) still reaches
// the screen: the paint that follows shows it without drawing it again.
TEST_F(WidgetFixture, AFrameDrawnAheadStillReachesTheScreen) {
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            // Returning false lets the event go on to the widget, so counting does not suppress
            // the paint.
            return false;
        }
    } count;
    widget.installEventFilter(&count);
    widget.show();
    // Lets the paints caused by showing the widget happen first, so that they are not counted
    // after `before` is read.
    widget.refresh();
    QCoreApplication::processEvents();
    auto b = Bitmap::create(PixelBuffer::create(10, 10, 0xFFFF0000u));
    canvas->addChild(b);
    widget.renderIfChanged();
    const PixelBuffer* drawn = widget.frame();
    const int before = count.paints;
    widget.refresh();
    QCoreApplication::processEvents();
    EXPECT_GT(count.paints, before);
    EXPECT_EQ(widget.frame(), drawn);
    EXPECT_EQ(widget.frame()->getPixel32(5, 5), 0xFFFF0000u);
}

TEST_F(WidgetFixture, TouchDragsASpriteKeepingTheGrabPoint) {
    auto sprite = Sprite::create();
    sprite->graphics().beginFill(0, 0);
    sprite->graphics().drawRect(0, 0, 20, 20);
    sprite->setPosition(10, 10);
    canvas->addChild(sprite);
    std::vector<PointerPhase> seen;
    sprite->addPointerListener(PointerPhase::Down, [&](const PointerEvent& e) {
        seen.push_back(e.phase);
        sprite->startDrag();
    });
    sprite->addPointerListener(PointerPhase::Up, [&](const PointerEvent& e) {
        seen.push_back(e.phase);
        sprite->stopDrag();
    });
    // The press lands 5 pixels right of and below the sprite's corner at (10, 10). Keeping that
    // grab point, the move to (40, 55) puts the corner at (35, 50).
    widget.pointerEvent(PointerPhase::Down, QPointF(15, 15));
    widget.pointerEvent(PointerPhase::Move, QPointF(40, 55));
    widget.pointerEvent(PointerPhase::Up, QPointF(40, 55));
    EXPECT_DOUBLE_EQ(sprite->x(), 35);
    EXPECT_DOUBLE_EQ(sprite->y(), 50);
    EXPECT_EQ(seen, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Up}));
    widget.pointerEvent(PointerPhase::Move, QPointF(90, 70)); // no drag after the stop
    EXPECT_DOUBLE_EQ(sprite->x(), 35);
}

TEST_F(WidgetFixture, KeysReachTheFocusedInputField) {
    auto field = TextField::create();
    field->setInput(true);
    canvas->addChild(field);
    field->setFocus();
    std::vector<int> ups;
    field->setKeyUpListener("keys", [&](const KeyUpEvent& e) { ups.push_back(e.key); });
    // The first element is spelled as a std::pair so that the list's type can be deduced for the
    // braced ones after it.
    for (auto [key, text] :
         {std::pair{Qt::Key_H, QString("h")}, {Qt::Key_I, QString("i")}, {Qt::Key_Return, QString("\r")}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&widget, &press);
        QCoreApplication::sendEvent(&widget, &release);
    }
    // Return adds nothing to the text, yet its release is still reported to the listener.
    EXPECT_EQ(field->text(), "hi");
    EXPECT_EQ(ups, (std::vector<int>{Qt::Key_H, Qt::Key_I, Qt::Key_Return}));
    // A failed EXPECT does not leave the test, so this still runs and the focus does not carry
    // over into a later test.
    TextField::clearFocus();
}

} // namespace
} // namespace rt
