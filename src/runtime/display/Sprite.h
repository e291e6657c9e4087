#pragma once

#include "runtime/display/Container.h"
#include "runtime/draw/Graphics.h"

#include <memory>

namespace rt {

// A container with a vector drawing of its own beneath its children; can be dragged by touch.
class Sprite : public Container {
public:
    using Ptr = std::shared_ptr<Sprite>;
    static Ptr create() { return std::make_shared<Sprite>(); }

    // Commands recorded here show at the next render.
    Graphics& graphics();
    const Graphics& graphics() const { return graphics_; }

    // Follows the pointer from now on, the touched point keeping its place on the sprite.
    void startDrag();
    void stopDrag();
    bool isDragging() const;
    // The sprite being dragged, if any.
    static Sprite* dragged();
    // Moves the dragged sprite for a pointer at `rootPoint` (called by the widget).
    static void dragTo(QPointF rootPoint);
    // Records where the pointer is, so a drag started by a listener knows its grab point.
    static void notePointer(QPointF rootPoint);

protected:
    QRectF ownContentBounds() const override { return graphics_.bounds(); }

private:
    Graphics graphics_;
};

} // namespace rt
