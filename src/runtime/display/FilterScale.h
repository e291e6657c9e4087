#pragma once

#include "runtime/filters/Filters.h"

namespace rt {

// A filter's pixel quantities (blur widths, distances, displacement scales, the map) multiplied by `k`,
// for a canvas drawn at k device pixels per canvas pixel. Without `resampleMap` a displacement map is
// kept as it is (enough to size rectangles).
Filter scaleFilter(const Filter& filter, double k, bool resampleMap = true);

} // namespace rt
