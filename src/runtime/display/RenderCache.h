#pragma once

#include "runtime/filters/Filters.h"
#include "runtime/pixels/PixelBuffer.h"

#include <QRect>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

// What the renderer keeps per node: its layer before filters and after each filter in the list, so that
// a change of one filter reruns only it and those after it.
struct RenderCache {
    struct Stage {
        Filter filter;
        std::uint64_t mapGeneration = 0; // of a displacement map, which can change under the filter
        QRect input;                     // device rectangle of the layer before it that the filter worked on
        PixelBuffer::Ptr pixels;
        QRect rect; // device rectangle of `pixels`
    };
    bool valid = false;
    std::uint64_t contentKey = 0;
    QTransform toDevice;
    PixelBuffer::Ptr content;
    QRect contentRect;
    std::vector<Stage> stages;
    std::unique_ptr<RenderCache> alternate; // the same for a second transform

    // Drops this slot's layers; the alternate slot stays.
    void clear() {
        valid = false;
        content.reset();
        stages.clear();
    }
};

} // namespace rt
