#include "runtime/pixels/Compositing.h"

#include "runtime/pixels/BlendRows.h"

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

void normalRow(std::uint32_t* dst, const std::uint32_t* src, int n, float alpha) {
    const std::uint32_t a = alphaByte(alpha);
    if (a == 0) return;
    if (a == 255) {
        // An opaque source pixel replaces the backdrop: runs of them are copied whole.
        int i = 0;
        while (i < n) {
            int end = i;
            // Four at a time: their AND has alpha 255 only when each has.
            while (end + 4 <= n && (src[end] & src[end + 1] & src[end + 2] & src[end + 3]) >= 0xFF000000u)
                end += 4;
            while (end < n && (src[end] >> 24) == 255)
                ++end;
            if (end > i) {
                std::memmove(dst + i, src + i, static_cast<std::size_t>(end - i) * sizeof(std::uint32_t));
                i = end;
                continue;
            }
            dst[i] = sourceOver(dst[i], src[i]);
            ++i;
        }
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
