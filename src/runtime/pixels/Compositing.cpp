#include "runtime/pixels/Compositing.h"

#include "runtime/pixels/BlendRows.h"
#include "runtime/pixels/PixelLanes8.h"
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

// Source-over of a layer of alpha a / 255, eight pixels at a time, each lane as sourceOver of the scaled
// source computes it (an opaque source replaces the backdrop, a transparent one leaves it).
LUMIVEX_WIDE_CLONES
void sourceOverRow(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t a) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        UInt32x8 s = load8(src + i);
        if (a != 255) s = scalePixel8(s, UInt32x8{} + a);
        const UInt32x8 sa = s >> 24;
        if (allSet(reinterpret_cast<UInt32x8>(sa == 255u))) {
            store8(dst + i, s);
            continue;
        }
        if (allSet(reinterpret_cast<UInt32x8>(sa == 0u))) continue;
        store8(dst + i, sourceOver8(load8(dst + i), s));
    }
    for (; i < n; ++i)
        dst[i] = sourceOver(dst[i], a == 255 ? src[i] : scalePixel(src[i], a));
}

void normalRow(std::uint32_t* dst, const std::uint32_t* src, int n, float alpha) {
    const std::uint32_t a = alphaByte(alpha);
    if (a != 0) sourceOverRow(dst, src, n, a);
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
