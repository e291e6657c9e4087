#pragma once

#include "runtime/filters/Filters.h"

#include <QRect>
#include <cstdint>
#include <vector>

namespace rt::filters {

// Every kernel reads the premultiplied pixels of `source` inside `area` (the rest counts as transparent)
// and writes each pixel of `out` (source coordinates) into `result`, rows `stride` pixels apart.
struct KernelIO {
    const PixelBuffer& source;
    QRect area;
    QRect out;
    std::uint32_t* result;
    std::ptrdiff_t stride;

    std::uint32_t* resultRow(int y) const { return result + static_cast<std::ptrdiff_t>(y) * stride; }
};

void runBlur(const BlurFilter& f, const KernelIO& io);
void runColorMatrix(const ColorMatrixFilter& f, const KernelIO& io);
void runConvolution(const ConvolutionFilter& f, const KernelIO& io);
void runDisplacementMap(const DisplacementMapFilter& f, const KernelIO& io);
void runDropShadow(const DropShadowFilter& f, const KernelIO& io);
void runGlow(const GlowFilter& f, const KernelIO& io);
void runBevel(const BevelFilter& f, const KernelIO& io);
void runGradientBevel(const GradientBevelFilter& f, const KernelIO& io);
void runGradientGlow(const GradientGlowFilter& f, const KernelIO& io);

// The source pixel at (x, y), transparent outside `area`.
inline std::uint32_t sourceAt(const KernelIO& io, int x, int y) {
    const QRect& a = io.area;
    return x >= a.left() && x <= a.right() && y >= a.top() && y <= a.bottom() ? io.source.row(y)[x] : 0u;
}

} // namespace rt::filters
