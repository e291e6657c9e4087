#pragma once

// The integer separable-mode rows, compiled once per vector width by the file that includes this: set
// LUMIVEX_BLEND_PIXELS to 2 (16-byte vectors) or 4 (32-byte vectors) first. Everything is internal to
// that file, so each width keeps its own copy.
//
// Every formula gives N = 255²·co for premultiplied bytes S (source, already times the layer alpha) and D
// (backdrop), with Sa and Da their alphas: the exact premultiplied result of
// co = cs·(1 − αb) + cb·(1 − αs) + αs·αb·f(Cb, Cs), written without dividing by an alpha. Each term is a
// product of two bytes and N never exceeds 255², so 16-bit lanes hold it all; one rounding at the end.

#include "runtime/pixels/BlendMode.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace rt {
namespace {

#define LUMIVEX_INLINE inline __attribute__((always_inline))

constexpr int kStepPixels = LUMIVEX_BLEND_PIXELS;
using Bytes = std::uint8_t __attribute__((vector_size(4 * kStepPixels)));
using Lanes = std::uint16_t __attribute__((vector_size(8 * kStepPixels))); // B, G, R, A of each pixel

LUMIVEX_INLINE Lanes vmin(Lanes a, Lanes b) {
    return a < b ? a : b;
}
LUMIVEX_INLINE Lanes vmax(Lanes a, Lanes b) {
    return a > b ? a : b;
}
// x / 255 rounded, exact for x ≤ 255²: (t + t / 256) / 256 with t = x + 128, as one high-half multiply.
LUMIVEX_INLINE Lanes div255(Lanes x) {
    const Lanes t = x + 128;
#if LUMIVEX_BLEND_PIXELS == 4 && defined(__AVX2__)
    return reinterpret_cast<Lanes>(_mm256_mulhi_epu16(reinterpret_cast<__m256i>(t), _mm256_set1_epi16(257)));
#elif LUMIVEX_BLEND_PIXELS == 2 && defined(__SSE2__)
    return reinterpret_cast<Lanes>(_mm_mulhi_epu16(reinterpret_cast<__m128i>(t), _mm_set1_epi16(257)));
#else
    return (t + (t >> 8)) >> 8;
#endif
}
// Each pixel's alpha in all four of its lanes, and a mask of the alpha lanes.
LUMIVEX_INLINE Lanes alphas(Lanes v) {
#if LUMIVEX_BLEND_PIXELS == 4
    return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
#else
    return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7);
#endif
}
LUMIVEX_INLINE Lanes alphaLanes() {
#if LUMIVEX_BLEND_PIXELS == 4
    return Lanes{0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
#else
    return Lanes{0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
#endif
}

struct Terms {
    Lanes s, d, sa, da;
    // S·(255 − Da) + D·(255 − Sa): each side where the other is absent.
    LUMIVEX_INLINE Lanes base() const { return s * (255 - da) + d * (255 - sa); }
};

// MULTIPLY: base + S·D
struct Multiply {
    static LUMIVEX_INLINE Lanes n(const Terms& t) { return t.base() + t.s * t.d; }
};
// SCREEN: 255·S + D·(255 − S)
struct Screen {
    static LUMIVEX_INLINE Lanes n(const Terms& t) { return 255 * t.s + t.d * (255 - t.s); }
};
// LIGHTEN: base + max(S·Da, D·Sa)
struct Lighten {
    static LUMIVEX_INLINE Lanes n(const Terms& t) { return t.base() + vmax(t.s * t.da, t.d * t.sa); }
};
// DARKEN: base + min(S·Da, D·Sa)
struct Darken {
    static LUMIVEX_INLINE Lanes n(const Terms& t) { return t.base() + vmin(t.s * t.da, t.d * t.sa); }
};
// DIFFERENCE: base + |D·Sa − S·Da|
struct Difference {
    static LUMIVEX_INLINE Lanes n(const Terms& t) {
        const Lanes a = t.s * t.da;
        const Lanes b = t.d * t.sa;
        return t.base() + (vmax(a, b) - vmin(a, b));
    }
};
// ADD: base + min(Sa·Da, D·Sa + S·Da), summed as D·Sa + min(Sa·Da − D·Sa, S·Da) to stay in 16 bits
struct Add {
    static LUMIVEX_INLINE Lanes n(const Terms& t) {
        const Lanes b = t.d * t.sa;
        return t.base() + b + vmin(t.sa * t.da - b, t.s * t.da);
    }
};
// SUBTRACT: base + max(0, D·Sa − S·Da)
struct Subtract {
    static LUMIVEX_INLINE Lanes n(const Terms& t) {
        const Lanes b = t.d * t.sa;
        return t.base() + (b - vmin(b, t.s * t.da));
    }
};
// The halves of OVERLAY and HARDLIGHT: base + 2·S·D where the deciding colour is at most half its alpha,
// else base + Sa·Da − 2·(Da − D)·(Sa − S). Both are worked out; the unused one may wrap.
template <typename Mask> LUMIVEX_INLINE Lanes lightSplit(const Terms& t, Mask lowHalf) {
    const Lanes base = t.base();
    const Lanes low = base + 2 * t.s * t.d;
    const Lanes high = base + t.sa * t.da - 2 * (t.da - t.d) * (t.sa - t.s);
    return lowHalf ? low : high;
}
// OVERLAY: decided by the backdrop, 2·D ≤ Da
struct Overlay {
    static LUMIVEX_INLINE Lanes n(const Terms& t) { return lightSplit(t, 2 * t.d <= t.da); }
};
// HARDLIGHT: decided by the source, 2·S ≤ Sa
struct Hardlight {
    static LUMIVEX_INLINE Lanes n(const Terms& t) { return lightSplit(t, 2 * t.s <= t.sa); }
};

LUMIVEX_INLINE Lanes load(const std::uint32_t* p) {
    Bytes b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(b, Lanes);
}

LUMIVEX_INLINE void store(std::uint32_t* p, Lanes v) {
    const Bytes b = __builtin_convertvector(v, Bytes);
    std::memcpy(p, &b, sizeof b);
}

template <typename Mode>
LUMIVEX_INLINE void blendStep(std::uint32_t* dst, const std::uint32_t* src, std::uint16_t layerAlpha) {
    Lanes s = load(src);
    if (layerAlpha != 255) s = div255(s * layerAlpha);
    const Lanes d = load(dst);
    Terms t{s, d, alphas(s), alphas(d)};
    // A colour above its alpha is not a premultiplied colour: read it as full.
    t.s = vmin(t.s, t.sa);
    t.d = vmin(t.d, t.da);
    // Alpha: αs + αb·(1 − αs), as 255·Sa + Da·(255 − Sa); divided with the colours.
    const Lanes alpha = 255 * t.sa + t.da * (255 - t.sa);
    const Lanes mask = alphaLanes();
    store(dst, div255((Mode::n(t) & ~mask) | (alpha & mask)));
}

template <typename Mode>
LUMIVEX_INLINE void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint16_t layerAlpha) {
    int i = 0;
    for (; i + kStepPixels <= n; i += kStepPixels)
        blendStep<Mode>(dst + i, src + i, layerAlpha);
    if (i == n) return;
    // The last pixels padded with transparent source, which leaves a backdrop as it is.
    std::uint32_t s[kStepPixels] = {};
    std::uint32_t d[kStepPixels] = {};
    // Plain copies: no library template may be built with the wide instructions and shared.
    const std::size_t tail = static_cast<std::size_t>(n - i) * sizeof(std::uint32_t);
    std::memcpy(s, src + i, tail);
    std::memcpy(d, dst + i, tail);
    blendStep<Mode>(d, s, layerAlpha);
    std::memcpy(dst + i, d, tail);
}

// False for a mode that is not one of the nine.
bool blendSeparableRow(BlendMode mode, std::uint32_t* dst, const std::uint32_t* src, int n,
                       std::uint16_t layerAlpha) {
    switch (mode) {
    case BlendMode::Add:
        blendRow<Add>(dst, src, n, layerAlpha);
        return true;
    case BlendMode::Darken:
        blendRow<Darken>(dst, src, n, layerAlpha);
        return true;
    case BlendMode::Difference:
        blendRow<Difference>(dst, src, n, layerAlpha);
        return true;
    case BlendMode::Hardlight:
        blendRow<Hardlight>(dst, src, n, layerAlpha);
        return true;
    case BlendMode::Lighten:
        blendRow<Lighten>(dst, src, n, layerAlpha);
        return true;
    case BlendMode::Multiply:
        blendRow<Multiply>(dst, src, n, layerAlpha);
        return true;
    case BlendMode::Overlay:
        blendRow<Overlay>(dst, src, n, layerAlpha);
        return true;
    case BlendMode::Screen:
        blendRow<Screen>(dst, src, n, layerAlpha);
        return true;
    case BlendMode::Subtract:
        blendRow<Subtract>(dst, src, n, layerAlpha);
        return true;
    default:
        return false;
    }
}

#undef LUMIVEX_INLINE

} // namespace
} // namespace rt
