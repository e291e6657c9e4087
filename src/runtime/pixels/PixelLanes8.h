#pragma once

#include "runtime/pixels/Compositing.h"

#include <cstdint>
#include <cstring>

namespace rt {

// Eight premultiplied pixels in one vector, for rows written with LUMIVEX_WIDE_CLONES; each helper gives in
// every lane exactly what its one-pixel namesake in Compositing.h gives. Forced inline, so that each build
// of the calling row has them in its own instruction set.
using UInt32x8 = std::uint32_t __attribute__((vector_size(32)));

#define LUMIVEX_LANES8 inline __attribute__((always_inline))

LUMIVEX_LANES8 UInt32x8 load8(const std::uint32_t* p) {
    UInt32x8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

LUMIVEX_LANES8 void store8(std::uint32_t* p, UInt32x8 v) {
    std::memcpy(p, &v, sizeof v);
}

// Whether every lane of a comparison result is true.
LUMIVEX_LANES8 bool allSet(UInt32x8 lanes) {
    std::uint64_t q[4];
    std::memcpy(q, &lanes, sizeof q);
    return (q[0] & q[1] & q[2] & q[3]) == ~std::uint64_t{0};
}

LUMIVEX_LANES8 UInt32x8 scalePixel8(UInt32x8 p, UInt32x8 k) {
    UInt32x8 rb = (p & 0x00FF00FFu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    UInt32x8 ag = ((p >> 8) & 0x00FF00FFu) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

LUMIVEX_LANES8 UInt32x8 sourceOver8(UInt32x8 dst, UInt32x8 src) {
    const UInt32x8 sa = src >> 24;
    const UInt32x8 clear = reinterpret_cast<UInt32x8>(sa == 0u);
    return (clear & dst) | (~clear & (src + scalePixel8(dst, 255u - sa)));
}

#undef LUMIVEX_LANES8

} // namespace rt
