#pragma once

#include "runtime/filters/FilterGeometry.h"
#include "runtime/filters/FilterKernels.h"

#include <vector>

namespace rt::filters {

// The blurred alpha (0..1) of the source area: the one core under shadow, glow and the bevels.
class AlphaBlur {
public:
    AlphaBlur(const KernelIO& io, const BlurSpec& spec);

    // Bilinear value at a real position in source coordinates (pixel centres on integers), 0 outside.
    float sample(double x, double y) const;

private:
    float at(int x, int y) const {
        x -= rect_.left();
        y -= rect_.top();
        if (x < 0 || y < 0 || x >= rect_.width() || y >= rect_.height()) return 0;
        return values_[static_cast<std::size_t>(y) * rect_.width() + x];
    }

    QRect rect_;
    std::vector<float> values_;
};

// The source alpha at (x, y), 0..1.
inline float sourceAlpha(const KernelIO& io, int x, int y) {
    return static_cast<float>(sourceAt(io, x, y) >> 24) / 255.0f;
}

} // namespace rt::filters
