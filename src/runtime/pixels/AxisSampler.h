#pragma once

#include "runtime/pixels/PixelBuffer.h"

#include <QRect>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <vector>

namespace rt {

// Samples a buffer drawn through a scale and a translation only, the way PixelBuffer::draw samples any
// matrix, pixel for pixel the same. The source column pair and weight of every destination column are
// worked out once, and within a band each source row is filtered horizontally once however many
// destination rows use it, so the per-pixel work is two fixed-point blends.
class AxisSampler {
public:
    // True for a matrix with no rotation, shear or projection.
    static bool handles(const QTransform& matrix);

    // `area` limits the destination pixels; smoothing is bilinear, with block averaging first when the
    // scale shrinks by more than 2 on an axis.
    AxisSampler(const PixelBuffer& source, const QTransform& matrix, bool smoothing, QRect area);

    // Destination pixels the source may cover; empty when it covers none.
    QRect bounds() const { return bounds_; }

    // Each covered run of the rows [first, last): `sink(y, x, pixels, count)`.
    using Sink = std::function<void(int y, int x, const std::uint32_t* pixels, int count)>;
    void sampleRows(int first, int last, const Sink& sink) const;

private:
    struct RowTap {
        int first = -1; // -1: the row is not covered
        int second = -1;
        std::uint32_t weight = 0;
    };
    RowTap rowTap(int y) const;
    void filterRow(int sourceRow, std::uint32_t* out) const;

    const PixelBuffer* src_ = nullptr;
    PixelBuffer::Ptr reduced_;
    bool smoothing_ = false;
    int kx_ = 1;
    int ky_ = 1;
    QTransform inverse_;
    double sourceHeight_ = 0;
    QRect bounds_;
    int xa_ = 0; // covered columns [xa_, xb_)
    int xb_ = 0;
    std::vector<int> first_;
    std::vector<int> second_;
    std::vector<std::uint32_t> weight_;
};

} // namespace rt
