#pragma once

#include "runtime/filters/Filters.h"

namespace rt {

// Runs `filter` on the pixels of `area` alone (whatever lies outside counts as transparent) and writes
// its result back over the affected rectangle, `area`'s top-left corner staying in place. Returns the
// affected rectangle: `area` grown by the filter's reach (a blur spreads, a colour matrix does not).
QRect applyFilterInPlace(PixelBuffer& pixels, QRect area, const Filter& filter);

// Blurs a whole picture in place as if its edge pixels went on beyond its sides, so an opaque picture
// stays opaque and a picture of one colour stays that colour.
void blurWithEdgesRepeated(PixelBuffer& pixels, const BlurFilter& blur);

} // namespace rt
