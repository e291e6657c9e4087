#pragma once

#include "runtime/pixels/BlendMode.h"

#include <cstdint>

namespace rt {

// The separable modes (ADD, MULTIPLY, SCREEN, OVERLAY, HARDLIGHT, SUBTRACT, DARKEN, LIGHTEN, DIFFERENCE) in
// exact 16-bit integer arithmetic on premultiplied bytes, eight pixels a step. False for any other mode.
bool separableBlendRow(BlendMode mode, std::uint32_t* dst, const std::uint32_t* src, int n, float alpha);
// The same rows built for 16-byte vectors, which any x86-64 processor runs; separableBlendRow takes a
// 32-byte build instead where the processor has one. Both give the same bytes.
bool separableBlendRowNarrow(BlendMode mode, std::uint32_t* dst, const std::uint32_t* src, int n,
                             float alpha);

} // namespace rt
