#include "runtime/filters/AlphaBlur.h"

#include "runtime/filters/BoxBlur.h"
#include "runtime/parallel/ParallelFor.h"

#include <cmath>

namespace rt::filters {

AlphaBlur::AlphaBlur(const KernelIO& io, const BlurSpec& spec)
    : rect_(io.area.adjusted(-spec.growX, -spec.growY, spec.growX, spec.growY)) {
    if (io.area.isEmpty()) {
        rect_ = QRect();
        return;
    }
    values_.assign(static_cast<std::size_t>(rect_.width()) * rect_.height(), 0.0f);
    parallelFor(
        0, io.area.height(),
        [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const int sy = io.area.top() + y;
                const std::uint32_t* s = io.source.row(sy) + io.area.left();
                float* d = values_.data() + static_cast<std::size_t>(sy - rect_.top()) * rect_.width() +
                           (io.area.left() - rect_.left());
                for (int x = 0; x < io.area.width(); ++x)
                    d[x] = static_cast<float>(s[x] >> 24) / 255.0f;
            }
        },
        16);
    boxBlur(values_.data(), rect_.width(), rect_.height(), 1, spec);
}

float AlphaBlur::sample(double x, double y) const {
    if (rect_.isEmpty()) return 0;
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = static_cast<float>(x - fx);
    const float ty = static_cast<float>(y - fy);
    if (tx == 0 && ty == 0) return at(ix, iy);
    return (at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx) * (1 - ty) +
           (at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx) * ty;
}

} // namespace rt::filters
