/*
 * Copies a filter and multiplies its lengths by the scale, choosing the fields by filter kind at
 * compile time; a kind without a branch does not compile.
 */
#include "runtime/display/FilterScale.h"

#include <cmath>

namespace rt {

namespace {

template <typename T> void scaleBlur(T& f, double k) {
    f.blurX *= k;
    f.blurY *= k;
}

template <typename T> void scaleShadowLike(T& f, double k) {
    scaleBlur(f, k);
    f.distance *= k;
}

} // namespace

Filter scaleFilter(const Filter& filter, double k, bool resampleMap) {
    // A scale of 1 needs no work, and zero, negative or non-finite scales leave the filter as it
    // was.
    if (k == 1.0 || !std::isfinite(k) || k <= 0) return filter;
    Filter out = filter;
    std::visit(
        [&](auto& f) {
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, BlurFilter> || std::is_same_v<T, GlowFilter>) {
                scaleBlur(f, k);
            } else if constexpr (std::is_same_v<T, DropShadowFilter> || std::is_same_v<T, BevelFilter> ||
                                 std::is_same_v<T, GradientBevelFilter> ||
                                 std::is_same_v<T, GradientGlowFilter>) {
                scaleShadowLike(f, k);
            } else if constexpr (std::is_same_v<T, DisplacementMapFilter>) {
                f.scaleX *= k;
                f.scaleY *= k;
                // Map positions are whole pixels, so they round to the nearest: 3 at scale 1.5 is
                // 4.5 and becomes 5.
                f.mapPoint = QPoint(static_cast<int>(std::lround(f.mapPoint.x() * k)),
                                    static_cast<int>(std::lround(f.mapPoint.y() * k)));
                // Skipping this when only rectangles are needed saves a buffer and a draw per
                // call.
                if (resampleMap && f.mapBitmap && !f.mapBitmap->isDisposed()) {
                    auto map = PixelBuffer::create(f.mapBitmap->width() * k, f.mapBitmap->height() * k,
                                                   kTransparent);
                    map->draw(*f.mapBitmap, QTransform::fromScale(k, k), 1.0, BlendMode::Normal, std::nullopt,
                              true);
                    // The copy shares its map with the caller's filter, so the scaled pixels go
                    // into a new buffer and only the copy is pointed at it.
                    f.mapBitmap = map;
                }
            } else if constexpr (std::is_same_v<T, ColorMatrixFilter> ||
                                 std::is_same_v<T, ConvolutionFilter>) {
                // Colour matrices act per pixel; a 3 × 3 convolution keeps its device-pixel kernel.
            } else {
                static_assert(kFilterKindMissing<T>, "every filter kind needs its scaling");
            }
        },
        out.value);
    return out;
}

} // namespace rt
