/*
 * Keeps both dimensions at 1 pixel or more and reports each later set, even of equal values,
 * through contentChanged().
 */
#include "runtime/display/Canvas.h"

#include <algorithm>

namespace rt {

Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

void Canvas::setSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    contentChanged();
}

void Canvas::setBacking(std::optional<Argb> argb) {
    backing_ = argb;
    contentChanged();
}

} // namespace rt
