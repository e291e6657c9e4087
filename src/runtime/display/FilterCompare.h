#pragma once

#include "runtime/filters/Filters.h"

#include <cstdint>

namespace rt {

// True when two filters have the same kind and the same parameters (a displacement map compares by
// buffer identity; its pixels are tracked by generation).
bool filterEquals(const Filter& a, const Filter& b);

// Generation of the pixels a filter reads besides its source (a displacement map), else 0.
std::uint64_t filterInputGeneration(const Filter& f);

} // namespace rt
