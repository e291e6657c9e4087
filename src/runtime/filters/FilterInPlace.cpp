/*
 * Both functions filter a buffer onto itself through PixelBuffer::applyFilter. The edge-repeating
 * blur works in a padded copy and brings back only the middle.
 */
#include "runtime/filters/FilterInPlace.h"

#include <algorithm>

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
    // The padding equals the blur's own reach, so the transparency beyond the padded copy cannot
    // spread into the picture. Both are zero only when neither axis blurs.
    const int gx = inside.left() - reach.left();
    const int gy = inside.top() - reach.top();
    if (gx == 0 && gy == 0) return;
    const int w = inside.width();
    const int h = inside.height();
    // Each padded row is its nearest row of the picture with the end pixels repeated sideways.
    auto padded = PixelBuffer::createForOverwrite(w + 2 * gx, h + 2 * gy);
    for (int y = 0; y < padded->height(); ++y) {
        const std::uint32_t* s = pixels.row(std::clamp(y - gy, 0, h - 1));
        std::uint32_t* d = padded->row(y);
        std::fill(d, d + gx, s[0]);
        std::copy(s, s + w, d + gx);
        std::fill(d + gx + w, d + 2 * gx + w, s[w - 1]);
    }
    // The blur also fades the padding's outer rim, which the copy below leaves behind.
    padded->applyFilter(*padded, padded->rect(), {0, 0}, blur);
    pixels.copyPixels(*padded, QRect(gx, gy, w, h), {0, 0});
    pixels.touch();
    padded->dispose();
}

} // namespace rt
