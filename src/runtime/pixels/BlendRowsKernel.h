#pragma once

// The integer separable-mode rows, compiled once per vector width by the file that includes this: set
// LUMIVEX_BLEND_PIXELS to 2 (16-byte vectors) or 4 (32-byte vectors) first. Everything is internal to
// that file, so each width keeps its own copy.
//
// Every formula gives N = 255²·co for premultiplied bytes S (source, already times the layer alpha) and D
// (backdrop), with Sa and Da their alphas: the exact premultiplied result of
// co = cs·(1 − αb) + cb·(1 − αs) + αs·αb·f(Cb, Cs), written without dividing by an alpha. Each term is a
// product of two bytes and N never exceeds 255², so 16-bit lanes hold it all; one rounding at the end.
// In the alpha lanes (S = Sa, D = Da) each formula gives 255·Sa + Da·(255 − Sa), the result's alpha.

#include "runtime/pixels/BlendMode.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace rt {
namespace {

#define LUMIVEX_INLINE inline __attribute__((always_inline))

constexpr int kVectorPixels = LUMIVEX_BLEND_PIXELS;
// Two vectors a step, so one pack stores both and their multiplies overlap.
constexpr int kStepPixels = 2 * kVectorPixels;
using Bytes = std::uint8_t __attribute__((vector_size(4 * kVectorPixels)));
using Lanes = std::uint16_t __attribute__((vector_size(8 * kVectorPixels))); // B, G, R, A of each pixel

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
// Each pixel's alpha in all four of its lanes, and a mask of the colour lanes.
LUMIVEX_INLINE Lanes alphas(Lanes v) {
#if LUMIVEX_BLEND_PIXELS == 4
    return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
#else
    return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7);
#endif
}
LUMIVEX_INLINE Lanes colourLanes() {
#if LUMIVEX_BLEND_PIXELS == 4
    return Lanes{0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0,
                 0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
#else
    return Lanes{0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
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
// DIFFERENCE: base + |D·Sa − S·Da|, the minimum kept in the alpha lanes (where both are Sa·Da)
struct Difference {
    static LUMIVEX_INLINE Lanes n(const Terms& t) {
        const Lanes a = t.s * t.da;
        const Lanes b = t.d * t.sa;
        return t.base() + (vmax(a, b) - (vmin(a, b) & colourLanes()));
    }
};
// ADD: base + min(Sa·Da, D·Sa + S·Da), summed as D·Sa + min(Sa·Da − D·Sa, S·Da) to stay in 16 bits
struct Add {
    static LUMIVEX_INLINE Lanes n(const Terms& t) {
        const Lanes b = t.d * t.sa;
        return t.base() + b + vmin(t.sa * t.da - b, t.s * t.da);
    }
};
// SUBTRACT: base + max(0, D·Sa − S·Da), the whole D·Sa kept in the alpha lanes
struct Subtract {
    static LUMIVEX_INLINE Lanes n(const Terms& t) {
        const Lanes b = t.d * t.sa;
        return t.base() + (b - (vmin(b, t.s * t.da) & colourLanes()));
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
#if LUMIVEX_BLEND_PIXELS == 4 && defined(__AVX2__)
    return reinterpret_cast<Lanes>(
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
#elif LUMIVEX_BLEND_PIXELS == 2 && defined(__SSE2__)
    return reinterpret_cast<Lanes>(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128()));
#else
    Bytes b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(b, Lanes);
#endif
}

// Stores the bytes of two vectors of results (each lane at most 255), a then b.
LUMIVEX_INLINE void storeStep(std::uint32_t* p, Lanes a, Lanes b) {
#if LUMIVEX_BLEND_PIXELS == 4 && defined(__AVX2__)
    // The pack interleaves the vectors' 128-bit halves; the permute puts them back in order.
    const __m256i packed = _mm256_packus_epi16(reinterpret_cast<__m256i>(a), reinterpret_cast<__m256i>(b));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_permute4x64_epi64(packed, 0xD8));
#elif LUMIVEX_BLEND_PIXELS == 2 && defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                     _mm_packus_epi16(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b)));
#else
    const Bytes x = __builtin_convertvector(a, Bytes);
    const Bytes y = __builtin_convertvector(b, Bytes);
    std::memcpy(p, &x, sizeof x);
    std::memcpy(p + kVectorPixels, &y, sizeof y);
#endif
}

// Whether every pixel of a step is opaque.
LUMIVEX_INLINE bool opaqueStep(const std::uint32_t* p) {
#if LUMIVEX_BLEND_PIXELS == 4 && defined(__AVX2__)
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i ones = _mm256_set1_epi32(-1);
    return _mm256_testc_si256(_mm256_or_si256(v, _mm256_set1_epi32(0x00FFFFFF)), ones);
#elif LUMIVEX_BLEND_PIXELS == 2 && defined(__SSE2__)
    const __m128i v =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi32(0x00FFFFFF));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_set1_epi32(-1))) == 0xFFFF;
#else
    std::uint32_t all = 0xFF000000u;
    for (int i = 0; i < kStepPixels; ++i)
        all &= p[i];
    return all >= 0xFF000000u;
#endif
}

// N for one vector; over an opaque backdrop Da is 255 and D is never above it, so both drop out.
template <typename Mode, bool kOpaqueBackdrop> LUMIVEX_INLINE Lanes blendVector(Lanes s, Lanes d) {
    const Lanes sa = alphas(s);
    // A colour above its alpha is not a premultiplied colour: read it as full.
    s = vmin(s, sa);
    if constexpr (kOpaqueBackdrop) {
        const Lanes full = Lanes{} + 255;
        return Mode::n(Terms{s, d, sa, full});
    } else {
        const Lanes da = alphas(d);
        return Mode::n(Terms{s, vmin(d, da), sa, da});
    }
}

template <typename Mode, bool kScaled>
LUMIVEX_INLINE void blendStep(std::uint32_t* dst, const std::uint32_t* src, std::uint16_t layerAlpha) {
    Lanes s0 = load(src);
    Lanes s1 = load(src + kVectorPixels);
    if constexpr (kScaled) {
        s0 = div255(s0 * layerAlpha);
        s1 = div255(s1 * layerAlpha);
    }
    const Lanes d0 = load(dst);
    const Lanes d1 = load(dst + kVectorPixels);
    if (opaqueStep(dst))
        storeStep(dst, div255(blendVector<Mode, true>(s0, d0)), div255(blendVector<Mode, true>(s1, d1)));
    else
        storeStep(dst, div255(blendVector<Mode, false>(s0, d0)), div255(blendVector<Mode, false>(s1, d1)));
}

template <typename Mode, bool kScaled>
void blendRowAs(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint16_t layerAlpha) {
    int i = 0;
    for (; i + kStepPixels <= n; i += kStepPixels)
        blendStep<Mode, kScaled>(dst + i, src + i, layerAlpha);
    if (i == n) return;
    // The last pixels padded with transparent source, which leaves a backdrop as it is.
    std::uint32_t s[kStepPixels] = {};
    std::uint32_t d[kStepPixels] = {};
    // Plain copies: no library template may be built with the wide instructions and shared.
    const std::size_t tail = static_cast<std::size_t>(n - i) * sizeof(std::uint32_t);
    std::memcpy(s, src + i, tail);
    std::memcpy(d, dst + i, tail);
    blendStep<Mode, kScaled>(d, s, layerAlpha);
    std::memcpy(dst + i, d, tail);
}

// A full layer alpha needs no scaling of the source.
template <typename Mode>
void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint16_t layerAlpha) {
    if (layerAlpha == 255)
        blendRowAs<Mode, false>(dst, src, n, layerAlpha);
    else
        blendRowAs<Mode, true>(dst, src, n, layerAlpha);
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
