#include "runtime/pixels/Compositing.h"

#include "runtime/pixels/BlendRows.h"
#include "runtime/pixels/WideClones.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {
namespace {

inline std::uint32_t toByte(float v) {
    return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
}

inline std::uint32_t alphaByte(float alpha) {
    return static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
}

using UInt32x8 = std::uint32_t __attribute__((vector_size(32)));

// Whether every lane of a comparison result is true.
inline __attribute__((always_inline)) bool allSet(UInt32x8 lanes) {
    std::uint64_t q[4];
    std::memcpy(q, &lanes, sizeof q);
    return (q[0] & q[1] & q[2] & q[3]) == ~std::uint64_t{0};
}

// Source-over at full layer alpha, eight pixels at a time, each lane as sourceOver computes it (an
// opaque source replaces the backdrop, a transparent one leaves it).
LUMIVEX_WIDE_CLONES
void sourceOverRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        UInt32x8 s;
        std::memcpy(&s, src + i, sizeof s);
        const UInt32x8 sa = s >> 24;
        if (allSet(reinterpret_cast<UInt32x8>(sa == 255u))) {
            std::memcpy(dst + i, &s, sizeof s);
            continue;
        }
        const UInt32x8 clear = reinterpret_cast<UInt32x8>(sa == 0u);
        if (allSet(clear)) continue;
        UInt32x8 d;
        std::memcpy(&d, dst + i, sizeof d);
        const UInt32x8 k = 255u - sa;
        UInt32x8 rb = (d & 0x00FF00FFu) * k + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        UInt32x8 ag = ((d >> 8) & 0x00FF00FFu) * k + 0x00800080u;
        ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        const UInt32x8 out = (clear & d) | (~clear & (s + (rb | ag)));
        std::memcpy(dst + i, &out, sizeof out);
    }
    for (; i < n; ++i)
        dst[i] = sourceOver(dst[i], src[i]);
}

void normalRow(std::uint32_t* dst, const std::uint32_t* src, int n, float alpha) {
    const std::uint32_t a = alphaByte(alpha);
    if (a == 0) return;
    if (a == 255) {
        sourceOverRow(dst, src, n);
    } else {
        for (int i = 0; i < n; ++i)
            dst[i] = sourceOver(dst[i], scalePixel(src[i], a));
    }
}

// Backdrop × αs: the source's coverage keeps the backdrop, its colour plays no part.
void alphaRow(std::uint32_t* dst, const std::uint32_t* src, int n, float alpha) {
    const std::uint32_t a = alphaByte(alpha);
    for (int i = 0; i < n; ++i)
        dst[i] = scalePixel(dst[i], ((src[i] >> 24) * a + 127) / 255);
}

// Backdrop × (1 − αs): the source's coverage cuts the backdrop away.
void eraseRow(std::uint32_t* dst, const std::uint32_t* src, int n, float alpha) {
    const std::uint32_t a = alphaByte(alpha);
    for (int i = 0; i < n; ++i)
        dst[i] = scalePixel(dst[i], 255 - ((src[i] >> 24) * a + 127) / 255);
}

// co = cb·(1 − αs) + αs·(αb − cb): 1 − Cb where the source covers, backdrop alpha kept.
void invertRow(std::uint32_t* dst, const std::uint32_t* src, int n, float alpha) {
    const float k = std::clamp(alpha, 0.0f, 1.0f) / 255.0f;
    for (int i = 0; i < n; ++i) {
        const float as = static_cast<float>(src[i] >> 24) * k;
        if (as <= 0.0f) continue;
        const std::uint32_t d = dst[i];
        const float ab = static_cast<float>(d >> 24) / 255.0f;
        std::uint32_t out = d & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const float cb = std::min(ab, static_cast<float>((d >> shift) & 0xFF) / 255.0f);
            out |= toByte(cb * (1 - as) + as * (ab - cb)) << shift;
        }
        dst[i] = out;
    }
}

} // namespace

void compositeRow(BlendMode mode, std::uint32_t* dst, const std::uint32_t* src, int n, float alpha) {
    if (n <= 0) return;
    switch (mode) {
    case BlendMode::Normal:
    case BlendMode::Layer:
        return normalRow(dst, src, n, alpha);
    case BlendMode::Alpha:
        return alphaRow(dst, src, n, alpha);
    case BlendMode::Erase:
        return eraseRow(dst, src, n, alpha);
    case BlendMode::Invert:
        return invertRow(dst, src, n, alpha);
    default:
        separableBlendRow(mode, dst, src, n, alpha);
        return;
    }
}

} // namespace rt
