#pragma once

#include "runtime/filters/Filters.h"

namespace lumivex {

// The codes the filter panels and `FilterUndo` use for the nine filter kinds.
enum class FilterKind {
    Bevel = 1,
    Blur = 2,
    ColorMatrix = 3,
    Convolution = 4,
    DropShadow = 5,
    GradientGlow = 6,
    GradientBevel = 7,
    DisplacementMap = 8,
    Glow = 9,
};

bool isFilterKind(int code);
FilterKind kindOf(const rt::Filter& filter);

// Removes every filter of `kind`; the others keep their order.
void removeKind(rt::FilterList& list, FilterKind kind);
// Removes only the first filter of `kind`.
void removeFirstOfKind(rt::FilterList& list, FilterKind kind);
// Removes the filter's kind and appends the filter last.
void replaceByKind(rt::FilterList& list, rt::Filter filter);

} // namespace lumivex
