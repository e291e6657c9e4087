/*
 * Gives a sprite its drawing and runs the one drag shared by the whole program. Pointer positions
 * arrive in root coordinates through notePointer() or dragTo(). startDrag() turns the last one
 * into an offset in the parent's space, and dragTo() adds that offset to each new position, so the
 * pointer must be noted before a drag starts.
 */
#include "runtime/display/Sprite.h"

#include <memory>

namespace rt {

namespace {

struct DragState {
    // Weak, so a drag doesn't keep its sprite alive; once it is destroyed, dragged() returns null.
    std::weak_ptr<DisplayObject> sprite;
    QPointF grabOffset; // sprite position minus the pointer, in the parent's coordinates
    bool active = false;
};

DragState& dragState() {
    static DragState state;
    return state;
}

QPointF lastPointer;

} // namespace

void Sprite::notePointer(QPointF rootPoint) {
    lastPointer = rootPoint;
}

Graphics& Sprite::graphics() {
    // Callers record commands through the returned reference; the drawing is re-hashed at each render.
    contentChanged();
    return graphics_;
}

void Sprite::startDrag() {
    DragState& s = dragState();
    s.sprite = weak_from_this();
    s.active = true;
    const QPointF inParent = parent() ? parent()->rootToLocal(lastPointer) : lastPointer;
    // With the sprite at x 50 and the pointer at 60 the offset is -10, so a pointer at 75 puts the
    // sprite at 65.
    s.grabOffset = QPointF(x(), y()) - inParent;
}

void Sprite::stopDrag() {
    DragState& s = dragState();
    // Stopping a sprite that isn't the dragged one leaves the current drag running.
    if (s.sprite.lock().get() == this) {
        s.active = false;
        s.sprite.reset();
    }
}

bool Sprite::isDragging() const {
    return dragged() == this;
}

Sprite* Sprite::dragged() {
    DragState& s = dragState();
    if (!s.active) return nullptr;
    return dynamic_cast<Sprite*>(s.sprite.lock().get());
}

void Sprite::dragTo(QPointF rootPoint) {
    notePointer(rootPoint);
    Sprite* sprite = dragged();
    if (!sprite) return;
    const QPointF inParent = sprite->parent() ? sprite->parent()->rootToLocal(rootPoint) : rootPoint;
    const QPointF p = inParent + dragState().grabOffset;
    sprite->setPosition(p.x(), p.y());
}

} // namespace rt
