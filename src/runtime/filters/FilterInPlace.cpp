#include "runtime/filters/FilterInPlace.h"

namespace rt {

QRect applyFilterInPlace(PixelBuffer& pixels, QRect area, const Filter& filter) {
    const QRect affected = PixelBuffer::generateFilterRect(area, filter);
    if (!area.isEmpty()) pixels.applyFilter(pixels, area, area.topLeft(), filter);
    return affected;
}

} // namespace rt
