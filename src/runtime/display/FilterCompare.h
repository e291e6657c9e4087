#pragma once

#include "runtime/filters/Filters.h"

#include <cstdint>

namespace rt {

// Generation of the pixels a filter reads besides its source (a displacement map), else 0: filters compare
// their map by identity, so a change of the map's pixels shows here.
std::uint64_t filterInputGeneration(const Filter& f);

} // namespace rt
