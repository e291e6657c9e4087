#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/draw/Graphics.h"

#include <memory>

namespace rt {

// A vector drawing with no children; never the target of a touch.
class Shape : public DisplayObject {
public:
    using Ptr = std::shared_ptr<Shape>;
    static Ptr create() { return std::make_shared<Shape>(); }

    Graphics& graphics();
    const Graphics& graphics() const { return graphics_; }

    QRectF localBounds() const override { return graphics_.bounds(); }

private:
    Graphics graphics_;
};

} // namespace rt
