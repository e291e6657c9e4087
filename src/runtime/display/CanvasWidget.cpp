/*
 * Keeps a widget in step with a display tree by polling: a timer calls refresh(), which compares
 * the tree's signature with the one last painted and schedules a paint when they differ. The paint
 * renders into frame_ only if that frame is out of date, then copies it to the screen. Mouse and
 * key handlers pass input to the tree or the focused text field through runUserAction(), and
 * delivered input is followed by refresh() so that its outcome need not wait for the timer.
 */
#include "runtime/display/CanvasWidget.h"

#include "runtime/display/Renderer.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/UserAction.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <vector>

namespace rt {

namespace {
constexpr int kFrameMs = 16;
} // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents, false); // touches arrive as synthesised mouse events
    timer_.setInterval(kFrameMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
    timer_.start();
}

CanvasWidget::~CanvasWidget() = default;

void CanvasWidget::setCanvas(std::shared_ptr<Canvas> canvas) {
    canvas_ = std::move(canvas);
    // Zeroed so that neither signature still describes the former canvas. A null canvas leaves the
    // widget at its old size.
    shownSignature_ = 0;
    frameSignature_ = 0;
    if (canvas_) setFixedSize(canvas_->canvasWidth(), canvas_->canvasHeight());
    update();
}

QSize CanvasWidget::sizeHint() const {
    return canvas_ ? QSize(canvas_->canvasWidth(), canvas_->canvasHeight()) : QSize(1, 1);
}

void CanvasWidget::refresh() {
    if (!canvas_) return;
    const QSize size(canvas_->canvasWidth(), canvas_->canvasHeight());
    // The limits are checked too: once they hold the new size, setting them again at each tick
    // would gain nothing.
    if (size != this->size() && (minimumSize() != size || maximumSize() != size)) setFixedSize(size);
    if (!isVisible()) return; // a hidden view repaints when shown
    const std::uint64_t sig = renderSignature(*canvas_, true);
    if (sig != shownSignature_) update();
}

void CanvasWidget::renderFrame() {
    if (!canvas_) {
        frame_.reset();
        return;
    }
    const double scale = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    // Rounded up so that a fractional ratio cuts off no edge: 101 canvas pixels at 1.5 make 151.5,
    // hence 152 device pixels. renderIfChanged() must round the same way, or it would redraw every
    // time.
    const int w = static_cast<int>(std::ceil(canvas_->canvasWidth() * scale));
    const int h = static_cast<int>(std::ceil(canvas_->canvasHeight() * scale));
    if (!frame_ || frame_->width() != w || frame_->height() != h) {
        frame_ = PixelBuffer::create(w, h, kTransparent);
    } else {
        frame_->fillRect(frame_->rect(), kTransparent);
    }
    frameSignature_ = renderSignature(*canvas_, true);
    renderForScreen(*canvas_, *frame_, scale);
}

void CanvasWidget::renderIfChanged() {
    if (!canvas_ || !canvas_->visible()) return;
    const double scale = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    const bool sameSize = frame_ &&
                          frame_->width() == static_cast<int>(std::ceil(canvas_->canvasWidth() * scale)) &&
                          frame_->height() == static_cast<int>(std::ceil(canvas_->canvasHeight() * scale));
    if (sameSize && renderSignature(*canvas_, true) == frameSignature_) return;
    renderFrame();
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    if (!canvas_ || !canvas_->visible()) return;
    // A frame that cannot be drawn is answered like any failed action; the last frame stays.
    runUserAction([this] { renderIfChanged(); });
    if (!frame_) return;
    // Set here and not in renderFrame(): a frame rendered outside a paint has not reached the
    // screen, and refresh() must still ask for one.
    shownSignature_ = frameSignature_;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, canvas_->canvasWidth(), canvas_->canvasHeight()),
                std::as_const(*frame_).qimage());
}

void CanvasWidget::pointerEvent(PointerPhase phase, QPointF canvasPos) {
    runUserAction([&] { deliverPointer(phase, canvasPos); });
}

void CanvasWidget::deliverPointer(PointerPhase phase, QPointF canvasPos) {
    if (!canvas_) return;
    Sprite::notePointer(canvasPos);
    // The drag comes before the hit test, so the target is found where things lie after it.
    if (phase == PointerPhase::Move) Sprite::dragTo(canvasPos);
    // A listener may call setCanvas(); this reference keeps the old canvas alive until the loop
    // ends.
    const auto keepCanvas = canvas_;
    DisplayObject* target = hitTest(*canvas_, canvasPos);
    // The chain is held first: a listener may take nodes out of the tree.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* n = target; n; n = n->parent())
        if (auto held = n->weak_from_this().lock()) chain.push_back(std::move(held));
    // Runs from the hit node up to the root, or not at all on a miss. localPos is worked out just
    // before each dispatch, so it reflects what earlier listeners moved.
    for (const auto& n : chain) {
        PointerEvent e{phase, canvasPos, n->rootToLocal(canvasPos), target};
        n->dispatchPointer(e);
    }
    refresh();
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    pressed_ = true;
    pointerEvent(PointerPhase::Down, event->position());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    // Dragging with another button sends moves too; only those that follow a left press go on.
    if (!pressed_) return;
    pointerEvent(PointerPhase::Move, event->position());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    pointerEvent(PointerPhase::Up, event->position());
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    const auto field = TextField::focused();
    bool handled = false;
    if (field) runUserAction([&] { handled = field->handleKeyPress(event->key(), event->text()); });
    if (handled) {
        refresh();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CanvasWidget::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats as pairs of release and press, and only the true release may reach the
    // field.
    if (event->isAutoRepeat()) return;
    const auto field = TextField::focused();
    if (!field) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    runUserAction([&] { field->dispatchKeyUp(KeyUpEvent{event->key(), event->text()}); });
    refresh();
}

} // namespace rt
