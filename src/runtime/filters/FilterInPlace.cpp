#include "runtime/filters/FilterInPlace.h"

namespace rt {

QRect applyFilterInPlace(PixelBuffer& pixels, QRect area, const Filter& filter) {
    const QRect affected = PixelBuffer::generateFilterRect(area, filter);
    if (!area.isEmpty()) pixels.applyFilter(pixels, area, area.topLeft(), filter);
    return affected;
}

void blurWithEdgesRepeated(PixelBuffer& pixels, const BlurFilter& blur) {
    if (pixels.isDisposed()) return;
    const QRect inside = pixels.rect();
    const QRect reach = PixelBuffer::generateFilterRect(inside, blur);
    const int gx = inside.left() - reach.left();
    const int gy = inside.top() - reach.top();
    if (gx == 0 && gy == 0) return;
    const int w = inside.width();
    const int h = inside.height();
    auto padded = PixelBuffer::create(w + 2 * gx, h + 2 * gy);
    padded->copyPixels(pixels, inside, {gx, gy});
    for (int y = 0; y < gy; ++y) {
        padded->copyPixels(pixels, QRect(0, 0, w, 1), {gx, y});
        padded->copyPixels(pixels, QRect(0, h - 1, w, 1), {gx, gy + h + y});
    }
    for (int x = 0; x < gx; ++x) {
        padded->copyPixels(*padded, QRect(gx, 0, 1, padded->height()), {x, 0});
        padded->copyPixels(*padded, QRect(gx + w - 1, 0, 1, padded->height()), {gx + w + x, 0});
    }
    padded->applyFilter(*padded, padded->rect(), {0, 0}, blur);
    pixels.copyPixels(*padded, QRect(gx, gy, w, h), {0, 0});
    pixels.touch();
    padded->dispose();
}

} // namespace rt
