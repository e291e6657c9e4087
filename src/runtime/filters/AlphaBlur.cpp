#include "runtime/filters/AlphaBlur.h"

#include "runtime/filters/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt::filters {

AlphaBlur::AlphaBlur(const KernelIO& io, const BlurBoxes& boxes, QPointF maxShift) {
    const int mx = static_cast<int>(std::ceil(std::fabs(maxShift.x()))) + 1;
    const int my = static_cast<int>(std::ceil(std::fabs(maxShift.y()))) + 1;
    // Zero beyond the blurred area is exact, so the plane may be as wide as the reads need.
    rect_ = io.out.adjusted(-mx, -my, mx, my);
    if (!io.area.isEmpty())
        rect_ = rect_.united(io.area.adjusted(-boxes.growX, -boxes.growY, boxes.growX, boxes.growY));
    const int w = rect_.width();
    const std::size_t size = static_cast<std::size_t>(w) * rect_.height();
    // The store below writes every value, so only the padding and an empty area need zeros.
    values_.reset(new float[size + 2 * kLanes]);
    std::fill_n(values_.get() + size, 2 * kLanes, 0.0f);
    if (io.area.isEmpty()) {
        std::fill_n(values_.get(), size, 0.0f);
        return;
    }
    const QRect a = io.area;
    boxBlur(
        w, rect_.height(), 1, boxes,
        [&](int x0, int cols, int y, float* row) {
            std::fill_n(row, cols, 0.0f);
            const int sy = rect_.top() + y;
            const int left = rect_.left() + x0;
            const int first = std::clamp(a.left(), left, left + cols);
            const int last = std::clamp(a.right() + 1, first, left + cols);
            if (sy < a.top() || sy > a.bottom()) return;
            const std::uint32_t* s = io.source.row(sy);
            float* d = row + (first - left);
            for (int x = first; x < last; ++x)
                *d++ = static_cast<float>(s[x] >> 24) * (1.0f / 255.0f);
        },
        [&](int x0, int cols, int y, const float* v) {
            std::memcpy(values_.get() + static_cast<std::size_t>(y) * w + x0, v,
                        static_cast<std::size_t>(cols) * 4);
        });
}

AlphaBlur::Shifted AlphaBlur::shifted(QPointF shift) const {
    Shifted s;
    const double fx = std::floor(shift.x());
    const double fy = std::floor(shift.y());
    const float tx = static_cast<float>(shift.x() - fx);
    const float ty = static_cast<float>(shift.y() - fy);
    s.stride_ = rect_.width();
    // Canvas position (x, y) reads the plane at (x + fx, y + fy).
    s.data_ = values_.get();
    s.origin_ = (static_cast<std::ptrdiff_t>(fy) - rect_.top()) * s.stride_ +
                (static_cast<std::ptrdiff_t>(fx) - rect_.left());
    s.w00_ = (1 - tx) * (1 - ty);
    s.w10_ = tx * (1 - ty);
    s.w01_ = (1 - tx) * ty;
    s.w11_ = tx * ty;
    return s;
}

} // namespace rt::filters
