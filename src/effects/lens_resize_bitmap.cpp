#include "effects/lens_resize_bitmap.h"

#include "runtime/pixels/ScaledRows.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {

// Drops the fraction, but not a whole pixel lost to rounding (135 × 0.675 / 0.675 stays 135).
int wholePixels(double side) {
    return static_cast<int>(std::trunc(side + 1e-7 * std::max(1.0, std::abs(side))));
}

} // namespace

PixelSize lensFitSize(int sourceWidth, int sourceHeight, double width, double height) {
    if (sourceWidth < 1 || sourceHeight < 1) return {};
    const double k = fitFactor(sourceWidth, sourceHeight, width, height);
    if (!std::isfinite(k) || k <= 0) return {};
    return {wholePixels(sourceWidth * k), wholePixels(sourceHeight * k)};
}

rt::PixelBuffer::Ptr Lens_resizeBitmap(const rt::PixelBuffer& source, double width, double height) {
    const PixelSize size = lensFitSize(source.width(), source.height(), width, height);
    return Lens_resizeBitmap(source, width, height, QRect(0, 0, size.width, size.height));
}

rt::PixelBuffer::Ptr Lens_resizeBitmap(const rt::PixelBuffer& source, double width, double height,
                                       QRect window) {
    // A side below one pixel still gets the smallest buffer there is.
    if (window.width() <= 0 || window.height() <= 0)
        return rt::PixelBuffer::create(window.width(), window.height());
    const double k = fitFactor(source.width(), source.height(), width, height);
    // The scaled source over transparency, written once: no fill, no second pass.
    auto result = rt::PixelBuffer::createForOverwrite(window.width(), window.height());
    rt::ScaledRows(source, QTransform::fromScale(k, k), window, rt::kTransparent, true).writeInto(*result);
    return result;
}

} // namespace lumivex
