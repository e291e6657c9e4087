#pragma once

#include "runtime/filters/EffectLanes.h"
#include "runtime/filters/FilterGeometry.h"
#include "runtime/filters/FilterKernels.h"

#include <memory>

namespace rt::filters {

// The blurred alpha (0..1) of the source area: the one core under shadow, glow and the bevels. It covers
// the output rectangle and every position a shift up to `maxShift` reads, so sampling needs no checks.
class AlphaBlur {
public:
    AlphaBlur(const KernelIO& io, const BlurBoxes& boxes, QPointF maxShift = {});

    // Reads B(p + shift) bilinearly; the weights are the same for every p, so they are set once.
    class Shifted {
    public:
        float at(int x, int y) const {
            const float* p = data_ + (origin_ + static_cast<std::ptrdiff_t>(y) * stride_ + x);
            return w00_ * p[0] + w10_ * p[1] + w01_ * p[stride_] + w11_ * p[stride_ + 1];
        }
        // Positions x .. x + kLanes − 1 of row y; lanes past the output rectangle read padding or the next
        // row.
        Lanes atLanes(int x, int y) const {
            const float* p = data_ + (origin_ + static_cast<std::ptrdiff_t>(y) * stride_ + x);
            return w00_ * loadLanes(p) + w10_ * loadLanes(p + 1) + w01_ * loadLanes(p + stride_) +
                   w11_ * loadLanes(p + stride_ + 1);
        }

    private:
        friend class AlphaBlur;
        const float* data_ = nullptr;
        std::ptrdiff_t origin_ = 0; // index of canvas position (0, 0) after the shift
        std::ptrdiff_t stride_ = 0;
        float w00_ = 0, w10_ = 0, w01_ = 0, w11_ = 0;
    };

    // For positions p in the output rectangle and |shift| ≤ maxShift on each axis.
    Shifted shifted(QPointF shift) const;

private:
    QRect rect_;
    std::unique_ptr<float[]> values_; // rect_ row by row, then room for the last step's reads
};

} // namespace rt::filters
