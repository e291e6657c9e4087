#pragma once

#include "runtime/display/Canvas.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/pixels/PixelBuffer.h"

#include <QTimer>
#include <QWidget>
#include <memory>

namespace rt {

// Shows a canvas through the renderer, sized to the canvas, repainting when anything in its tree
// changes. Touches reach the tree's nodes in canvas coordinates; keys go to the focused input field.
class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(QWidget* parent = nullptr);
    ~CanvasWidget() override;

    void setCanvas(std::shared_ptr<Canvas> canvas);
    const std::shared_ptr<Canvas>& canvas() const { return canvas_; }

    // Delivers a pointer event as a touch would (used by tests and by the mouse handlers).
    void pointerEvent(PointerPhase phase, QPointF canvasPos);
    // Checks the tree for changes now and schedules a repaint when there were any.
    void refresh();
    // The last frame as drawn (device pixels: the canvas times the device-pixel ratio), for tests.
    const PixelBuffer* frame() const { return frame_.get(); }
    // Renders a frame now.
    void renderFrame();
    // Renders a frame when the canvas shows something else than the last one (as a paint does).
    void renderIfChanged();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void deliverPointer(PointerPhase phase, QPointF canvasPos);

    std::shared_ptr<Canvas> canvas_;
    PixelBuffer::Ptr frame_;
    QTimer timer_;
    std::uint64_t frameSignature_ = 0; // of what frame_ holds
    std::uint64_t shownSignature_ = 0; // of what the last paint put on screen
    bool pressed_ = false;
};

} // namespace rt
