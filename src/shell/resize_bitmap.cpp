#include "shell/resize_bitmap.h"

#include <cmath>

namespace lumivex {

namespace {

double fitFactor(int sourceWidth, int sourceHeight, double width, double height) {
    if (sourceWidth > sourceHeight) return width / sourceWidth;
    return height / sourceHeight;
}

} // namespace

PixelSize uniformFitSize(int sourceWidth, int sourceHeight, double width, double height) {
    if (sourceWidth < 1 || sourceHeight < 1) return {};
    const double f = fitFactor(sourceWidth, sourceHeight, width, height);
    return {static_cast<int>(std::trunc(sourceWidth * f)), static_cast<int>(std::trunc(sourceHeight * f))};
}

rt::PixelBuffer::Ptr resizeBitmap(const rt::PixelBuffer& source, double width, double height) {
    const PixelSize size = uniformFitSize(source.width(), source.height(), width, height);
    auto result = rt::PixelBuffer::create(size.width, size.height, rt::kOpaqueWhite);
    const double f = fitFactor(source.width(), source.height(), width, height);
    result->draw(source, QTransform::fromScale(f, f), 1.0, rt::BlendMode::Normal, std::nullopt, true);
    return result;
}

} // namespace lumivex
