#pragma once

#include "runtime/pixels/BlendMode.h"

#include <cstdint>

namespace rt {

// Composites `n` premultiplied ARGB32 source pixels, each scaled by `alpha` (0..1), onto the premultiplied
// backdrop `dst` with `mode`. LAYER composites as NORMAL (the isolation is the caller's). `dst` and `src`
// may be the same row.
void compositeRow(BlendMode mode, std::uint32_t* dst, const std::uint32_t* src, int n, float alpha);

// Exact premultiplied byte arithmetic shared by the pixel code: each byte of `p` × `a` / 255, rounded.
inline std::uint32_t scalePixel(std::uint32_t p, std::uint32_t a) {
    std::uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Source-over of premultiplied pixels.
inline std::uint32_t sourceOver(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    return src + scalePixel(dst, 255 - sa);
}

} // namespace rt
