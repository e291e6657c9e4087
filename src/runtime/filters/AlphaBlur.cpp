#include "runtime/filters/AlphaBlur.h"

#include "runtime/filters/BoxBlur.h"
#include "runtime/parallel/ParallelFor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt::filters {

AlphaBlur::AlphaBlur(const KernelIO& io, const BlurBoxes& boxes, QPointF maxShift)
    : io_(&io), boxes_(boxes), mx_(static_cast<int>(std::ceil(std::fabs(maxShift.x()))) + 1),
      my_(static_cast<int>(std::ceil(std::fabs(maxShift.y()))) + 1) {
    // Every pass treats what lies beyond the band as zero, which is exact once it holds all the area grows
    // to; beyond that it may be as wide as the reads need.
    left_ = io.out.left() - mx_;
    int right = io.out.right() + mx_;
    if (!io.area.isEmpty()) {
        left_ = std::min(left_, io.area.left() - boxes.growX);
        right = std::max(right, io.area.right() + boxes.growX);
    }
    width_ = right - left_ + 1;
}

int AlphaBlur::bandRows() const {
    const int margin = my_ + boxes_.growY;
    const int h = io_->out.height();
    const int shared = (h + 3 * parallelThreadCount() - 1) / (3 * parallelThreadCount());
    return std::clamp(shared, std::max(16, 2 * margin), std::max(256, 4 * margin));
}

void AlphaBlur::blurBand(int y0, int y1) {
    top_ = y0 - my_;
    const int rows = y1 - y0 + 2 * my_;
    const std::size_t size = static_cast<std::size_t>(width_) * rows;
    if (values_.size() < size + 2 * kLanes) values_.resize(size + 2 * kLanes);
    std::fill_n(values_.data() + size, 2 * kLanes, 0.0f);
    // Rows beyond the area are zero, so the blur needs only the area's rows within its reach of the band.
    const QRect a = io_->area;
    const int first = a.isEmpty() ? 0 : std::max(top_ - boxes_.growY, a.top());
    const int last = a.isEmpty() ? -1 : std::min(top_ + rows - 1 + boxes_.growY, a.bottom());
    // Band rows the blur below does not reach stay zero.
    const int covered0 = std::clamp(first - boxes_.growY - top_, 0, rows);
    const int covered1 = std::clamp(last + boxes_.growY + 1 - top_, covered0, rows);
    std::fill_n(values_.data(), static_cast<std::size_t>(width_) * covered0, 0.0f);
    std::fill_n(values_.data() + static_cast<std::size_t>(width_) * covered1,
                static_cast<std::size_t>(width_) * (rows - covered1), 0.0f);
    if (first > last) return;
    // The blur runs over the area's rows with growY more on each side, which holds every non-zero value.
    const int d0 = first - boxes_.growY;
    boxBlur(
        width_, last - first + 1 + 2 * boxes_.growY, 1, boxes_,
        [&](int x0, int cols, int y, float* row) {
            std::fill_n(row, cols, 0.0f);
            const int sy = d0 + y;
            if (sy < a.top() || sy > a.bottom()) return;
            const int left = left_ + x0;
            const int from = std::clamp(a.left(), left, left + cols);
            const int to = std::clamp(a.right() + 1, from, left + cols);
            const std::uint32_t* s = io_->source.row(sy);
            float* d = row + (from - left);
            for (int x = from; x < to; ++x)
                *d++ = static_cast<float>(s[x] >> 24) * (1.0f / 255.0f);
        },
        [&](int x0, int cols, int y, const float* v) {
            const int r = d0 + y - top_;
            if (r < 0 || r >= rows) return;
            std::memcpy(values_.data() + static_cast<std::size_t>(r) * width_ + x0, v,
                        static_cast<std::size_t>(cols) * 4);
        },
        // One band of tiles: the caller's bands already share the work.
        BlurTiling{0, last - first + 1 + 2 * boxes_.growY});
}

AlphaBlur::Shifted AlphaBlur::shifted(QPointF shift) const {
    Shifted s;
    const double fx = std::floor(shift.x());
    const double fy = std::floor(shift.y());
    const float tx = static_cast<float>(shift.x() - fx);
    const float ty = static_cast<float>(shift.y() - fy);
    s.stride_ = width_;
    // Canvas position (x, y) reads the band at (x + fx, y + fy).
    s.data_ = values_.data();
    s.origin_ =
        (static_cast<std::ptrdiff_t>(fy) - top_) * s.stride_ + (static_cast<std::ptrdiff_t>(fx) - left_);
    s.w00_ = (1 - tx) * (1 - ty);
    s.w10_ = tx * (1 - ty);
    s.w01_ = (1 - tx) * ty;
    s.w11_ = tx * ty;
    return s;
}

} // namespace rt::filters
