#pragma once

#include "runtime/filters/EffectLanes.h"
#include "runtime/filters/FilterGeometry.h"
#include "runtime/filters/FilterKernels.h"

#include <vector>

namespace rt::filters {

// The blurred alpha (0..1) of the source area, the one core under shadow, glow and the bevels, made band
// by band of output rows so no plane of the picture is held. A band covers every position its rows read at
// shifts up to `maxShift`, so sampling needs no checks. Copies blur their bands on their own.
class AlphaBlur {
public:
    AlphaBlur(const KernelIO& io, const BlurBoxes& boxes, QPointF maxShift = {});

    // Output rows per band: bands blur again the rows they read above and below, so they are kept several
    // times that tall, and short enough to stay near the core's cache and to share among the pool.
    int bandRows() const;

    // Blurs what output rows [y0, y1) (source coordinates) read.
    void blurBand(int y0, int y1);

    // Reads B(p + shift) bilinearly; the weights are the same for every p, so they are set once.
    class Shifted {
    public:
        // Positions x .. x + kLanes − 1 of row y; lanes past the output rectangle read padding or the next
        // row.
        LUMIVEX_LANES Lanes atLanes(int x, int y) const {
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

    // For positions p in the current band and |shift| ≤ maxShift on each axis.
    Shifted shifted(QPointF shift) const;

private:
    const KernelIO* io_;
    BlurBoxes boxes_;
    int mx_, my_;               // the reach of the shifts, with one more pixel for the bilinear taps
    int left_, width_;          // the columns held
    int top_ = 0;               // the first row of the current band
    std::vector<float> values_; // the band row by row, then room for the last step's reads
};

} // namespace rt::filters
