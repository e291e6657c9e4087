/*
 * Scales a picture by one factor for both axes, which keeps its proportions. The whole-bitmap
 * version writes out the same rows that the streaming version hands to its caller.
 */
#include "shell/resize_bitmap.h"

#include "runtime/pixels/ScaledRows.h"

#include <cmath>

namespace lumivex {

double fitFactor(int sourceWidth, int sourceHeight, double width, double height) {
    if (sourceWidth > sourceHeight) return width / sourceWidth;
    return height / sourceHeight;
}

PixelSize uniformFitSize(int sourceWidth, int sourceHeight, double width, double height) {
    // An empty source gives 0 x 0 and never reaches the division.
    if (sourceWidth < 1 || sourceHeight < 1) return {};
    const double f = fitFactor(sourceWidth, sourceHeight, width, height);
    return {static_cast<int>(std::trunc(sourceWidth * f)), static_cast<int>(std::trunc(sourceHeight * f))};
}

std::unique_ptr<rt::ScaledRows> resizedRows(const rt::PixelBuffer& source, double width, double height) {
    const PixelSize size = uniformFitSize(source.width(), source.height(), width, height);
    // The drawing uses the uncut factor, while the size has whole sides: 1000 x 333 fitted to
    // width 500 is 166.5 high, cut to 166.
    const double f = fitFactor(source.width(), source.height(), width, height);
    return std::make_unique<rt::ScaledRows>(source, QTransform::fromScale(f, f), size.width, size.height,
                                            rt::kOpaqueWhite, true);
}

rt::PixelBuffer::Ptr resizeBitmap(const rt::PixelBuffer& source, double width, double height) {
    const std::unique_ptr<rt::ScaledRows> rows = resizedRows(source, width, height);
    auto result = rt::PixelBuffer::createForOverwrite(rows->width(), rows->height());
    rows->writeInto(*result);
    return result;
}

} // namespace lumivex
