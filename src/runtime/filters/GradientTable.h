#pragma once

#include "runtime/filters/Filters.h"

#include <array>

namespace rt::filters {

// Straight colour and alpha, each 0..1.
struct GradientEntry {
    float r = 0, g = 0, b = 0, a = 0;
};

using GradientTable = std::array<GradientEntry, 256>;

// Up to 16 stops, sorted stably by ratio (clamped to 0..255), alphas clamped to 0..1. Between stops colour
// and alpha run linearly; equal ratios make a hard edge: the index equal to the shared ratio takes the
// first stop of the run, the indices after it follow the last; the end stops hold beyond the ends.
// No stops give a transparent table.
GradientTable buildGradientTable(const GradientStops& stops);

} // namespace rt::filters
