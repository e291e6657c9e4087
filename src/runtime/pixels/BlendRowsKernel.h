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
using Signed = std::int16_t __attribute__((vector_size(8 * kVectorPixels)));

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

// Each mode gives N for any pair of pixels; some also give a shorter form of the same N over an opaque
// backdrop (Da = 255), right in the colour lanes only, since the result's alpha there is always full.

// MULTIPLY: base + S·D; over an opaque backdrop D·(255 − Sa + S)
struct Multiply {
    static LUMIVEX_INLINE Lanes n(const Terms& t) { return t.base() + t.s * t.d; }
    static LUMIVEX_INLINE Lanes overOpaque(Lanes s, Lanes d, Lanes sa) { return d * (255 - sa + s); }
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
    static LUMIVEX_INLINE Lanes overOpaque(Lanes s, Lanes d, Lanes sa) {
        const Lanes a = 255 * s;
        const Lanes b = d * sa;
        return d * (255 - sa) + (vmax(a, b) - vmin(a, b));
    }
};
// ADD: base + min(Sa·Da, D·Sa + S·Da), summed as D·Sa + min(Sa·Da − D·Sa, S·Da) to stay in 16 bits;
// over an opaque backdrop 255·D + min(Sa·(255 − D), 255·S)
struct Add {
    static LUMIVEX_INLINE Lanes n(const Terms& t) {
        const Lanes b = t.d * t.sa;
        return t.base() + b + vmin(t.sa * t.da - b, t.s * t.da);
    }
    static LUMIVEX_INLINE Lanes overOpaque(Lanes s, Lanes d, Lanes sa) {
        return 255 * d + vmin(sa * (255 - d), 255 * s);
    }
};
// SUBTRACT: base + max(0, D·Sa − S·Da), the whole D·Sa kept in the alpha lanes;
// over an opaque backdrop 255·D − min(D·Sa, 255·S)
struct Subtract {
    static LUMIVEX_INLINE Lanes n(const Terms& t) {
        const Lanes b = t.d * t.sa;
        return t.base() + (b - (vmin(b, t.s * t.da) & colourLanes()));
    }
    static LUMIVEX_INLINE Lanes overOpaque(Lanes s, Lanes d, Lanes sa) {
        return 255 * d - vmin(d * sa, 255 * s);
    }
};
// OVERLAY and HARDLIGHT: base + 2·S·D where the deciding colour is at most half its alpha, else
// base + Sa·Da − 2·(Da − D)·(Sa − S), which is the first minus (Sa − 2·S)·(Da − 2·D). The deciding
// colour's factor is below 0 exactly in the upper half, so its negative part alone picks the half.
// Both factors lie within ±255 (signed lanes); their product may wrap, N does not.
LUMIVEX_INLINE Lanes negativePart(Lanes x) {
    const Signed v = reinterpret_cast<Signed>(x);
    return reinterpret_cast<Lanes>(v < 0 ? v : Signed{});
}
LUMIVEX_INLINE Lanes positivePart(Lanes x) {
    const Signed v = reinterpret_cast<Signed>(x);
    return reinterpret_cast<Lanes>(v > 0 ? v : Signed{});
}
// Over an opaque backdrop, with u = 2·S − Sa: D·(255 + u) + u·(255 − 2·D) in the upper half.
// OVERLAY: decided by the backdrop, 2·D ≤ Da
struct Overlay {
    static LUMIVEX_INLINE Lanes n(const Terms& t) {
        return t.base() + 2 * t.s * t.d - (t.sa - 2 * t.s) * negativePart(t.da - 2 * t.d);
    }
    static LUMIVEX_INLINE Lanes overOpaque(Lanes s, Lanes d, Lanes sa) {
        const Lanes u = 2 * s - sa;
        return d * (255 + u) + u * negativePart(255 - 2 * d);
    }
};
// HARDLIGHT: decided by the source, 2·S ≤ Sa
struct Hardlight {
    static LUMIVEX_INLINE Lanes n(const Terms& t) {
        return t.base() + 2 * t.s * t.d - negativePart(t.sa - 2 * t.s) * (t.da - 2 * t.d);
    }
    static LUMIVEX_INLINE Lanes overOpaque(Lanes s, Lanes d, Lanes sa) {
        const Lanes u = 2 * s - sa;
        return d * (255 + u) + positivePart(u) * (255 - 2 * d);
    }
};

// A step's pixels as they are in memory.
using Raw = std::uint32_t __attribute__((vector_size(4 * kStepPixels)));

LUMIVEX_INLINE Raw loadStep(const std::uint32_t* p) {
    Raw r;
    std::memcpy(&r, p, sizeof r);
    return r;
}

// A step widened to 16-bit lanes as two vectors. The wide build takes alternate pixel pairs of each
// 128-bit half (interleaving within halves is cheaper than crossing them); narrow() puts them back.
struct Wide {
    Lanes lo, hi;
};
LUMIVEX_INLINE Wide widen(Raw r) {
#if LUMIVEX_BLEND_PIXELS == 4 && defined(__AVX2__)
    const __m256i v = reinterpret_cast<__m256i>(r);
    const __m256i zero = _mm256_setzero_si256();
    return {reinterpret_cast<Lanes>(_mm256_unpacklo_epi8(v, zero)),
            reinterpret_cast<Lanes>(_mm256_unpackhi_epi8(v, zero))};
#elif LUMIVEX_BLEND_PIXELS == 2 && defined(__SSE2__)
    const __m128i v = reinterpret_cast<__m128i>(r);
    const __m128i zero = _mm_setzero_si128();
    return {reinterpret_cast<Lanes>(_mm_unpacklo_epi8(v, zero)),
            reinterpret_cast<Lanes>(_mm_unpackhi_epi8(v, zero))};
#else
    Bytes b[2];
    std::memcpy(b, &r, sizeof r);
    return {__builtin_convertvector(b[0], Lanes), __builtin_convertvector(b[1], Lanes)};
#endif
}

// The inverse of widen() for results of at most 255 a lane; with kOpaque every alpha byte is made full.
template <bool kOpaque> LUMIVEX_INLINE Raw narrow(Wide w) {
    Raw r;
#if LUMIVEX_BLEND_PIXELS == 4 && defined(__AVX2__)
    r = reinterpret_cast<Raw>(
        _mm256_packus_epi16(reinterpret_cast<__m256i>(w.lo), reinterpret_cast<__m256i>(w.hi)));
#elif LUMIVEX_BLEND_PIXELS == 2 && defined(__SSE2__)
    r = reinterpret_cast<Raw>(
        _mm_packus_epi16(reinterpret_cast<__m128i>(w.lo), reinterpret_cast<__m128i>(w.hi)));
#else
    const Bytes b[2] = {__builtin_convertvector(w.lo, Bytes), __builtin_convertvector(w.hi, Bytes)};
    std::memcpy(&r, b, sizeof r);
#endif
    if constexpr (kOpaque) r |= 0xFF000000u;
    return r;
}

// Whether every pixel of a step is opaque.
LUMIVEX_INLINE bool opaque(Raw r) {
#if LUMIVEX_BLEND_PIXELS == 4 && defined(__AVX2__)
    return _mm256_testc_si256(reinterpret_cast<__m256i>(r | 0x00FFFFFFu), _mm256_set1_epi32(-1));
#elif LUMIVEX_BLEND_PIXELS == 2 && defined(__SSE2__)
    const __m128i full = reinterpret_cast<__m128i>((r | 0x00FFFFFFu) == 0xFFFFFFFFu);
    return _mm_movemask_epi8(full) == 0xFFFF;
#else
    std::uint32_t all = 0xFF000000u;
    for (int i = 0; i < kStepPixels; ++i)
        all &= r[i];
    return all == 0xFF000000u;
#endif
}

// N for one vector; over an opaque backdrop Da is 255 and D is never above it, so both drop out.
template <typename Mode, bool kOpaqueBackdrop> LUMIVEX_INLINE Lanes blendVector(Lanes s, Lanes d) {
    const Lanes sa = alphas(s);
    // A colour above its alpha is not a premultiplied colour: read it as full.
    s = vmin(s, sa);
    if constexpr (!kOpaqueBackdrop) {
        const Lanes da = alphas(d);
        return Mode::n(Terms{s, vmin(d, da), sa, da});
    } else if constexpr (requires { Mode::overOpaque(s, d, sa); }) {
        return Mode::overOpaque(s, d, sa);
    } else {
        return Mode::n(Terms{s, d, sa, Lanes{} + 255});
    }
}

template <typename Mode, bool kOpaqueBackdrop> LUMIVEX_INLINE Raw blendWide(Wide s, Wide d) {
    return narrow<kOpaqueBackdrop>({div255(blendVector<Mode, kOpaqueBackdrop>(s.lo, d.lo)),
                                    div255(blendVector<Mode, kOpaqueBackdrop>(s.hi, d.hi))});
}

template <typename Mode, bool kScaled>
LUMIVEX_INLINE void blendStep(std::uint32_t* dst, const std::uint32_t* src, std::uint16_t layerAlpha) {
    Wide s = widen(loadStep(src));
    if constexpr (kScaled) {
        s.lo = div255(s.lo * layerAlpha);
        s.hi = div255(s.hi * layerAlpha);
    }
    const Raw backdrop = loadStep(dst);
    const Wide d = widen(backdrop);
    const Raw out = opaque(backdrop) ? blendWide<Mode, true>(s, d) : blendWide<Mode, false>(s, d);
    std::memcpy(dst, &out, sizeof out);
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
