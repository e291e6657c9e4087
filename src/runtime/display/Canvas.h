#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/pixels/PixelBuffer.h"

#include <memory>
#include <optional>

namespace rt {

// A sprite whose width and height are fixed when it is made (or set explicitly); children never change
// them. Drawing it into a buffer clips to that size.
class Canvas : public Sprite {
public:
    using Ptr = std::shared_ptr<Canvas>;
    static Ptr create(int width, int height) { return std::make_shared<Canvas>(width, height); }

    Canvas(int width, int height);

    int canvasWidth() const { return width_; }
    int canvasHeight() const { return height_; }
    // Sizes below one pixel give 1.
    void setSize(int width, int height);
    QRect canvasRect() const { return QRect(0, 0, width_, height_); }

    // A straight ARGB colour painted beneath everything, or none.
    const std::optional<Argb>& backing() const { return backing_; }
    void setBacking(std::optional<Argb> argb);

    // The fixed size, not the extent of the content.
    QRectF localBounds() const override { return QRectF(0, 0, width_, height_); }

private:
    int width_ = 1;
    int height_ = 1;
    std::optional<Argb> backing_;
};

} // namespace rt
