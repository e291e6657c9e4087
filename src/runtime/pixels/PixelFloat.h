#pragma once

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

// Four floats in one register on every target GCC and Clang support; lanes B, G, R, A.
using Float4 = float __attribute__((vector_size(16)));

inline Float4 toFloat4(std::uint32_t p) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i x =
        _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), zero), zero);
    return reinterpret_cast<Float4>(_mm_cvtepi32_ps(x));
#else
    return Float4{static_cast<float>(p & 0xFF), static_cast<float>((p >> 8) & 0xFF),
                  static_cast<float>((p >> 16) & 0xFF), static_cast<float>(p >> 24)};
#endif
}

inline Float4 clamp4(Float4 v, float lo, float hi) {
    const Float4 l = Float4{lo, lo, lo, lo};
    const Float4 h = Float4{hi, hi, hi, hi};
    v = v < l ? l : v;
    return v > h ? h : v;
}

// A premultiplied pixel as four floats 0..255 in memory order B, G, R, A.
inline void unpackPixel(std::uint32_t p, float* d) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i x =
        _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), zero), zero);
    _mm_storeu_ps(d, _mm_cvtepi32_ps(x));
#else
    for (int i = 0; i < 4; ++i)
        d[i] = static_cast<float>((p >> (8 * i)) & 0xFF);
#endif
}

// Back to a pixel, rounding, with alpha in 0..255 and each colour within alpha.
inline std::uint32_t packPixel(const float* s) {
#if defined(__SSE2__)
    const __m128 v = _mm_loadu_ps(s);
    const __m128 zero = _mm_setzero_ps();
    const __m128 a =
        _mm_min_ps(_mm_max_ps(_mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)), zero), _mm_set1_ps(255.0f));
    __m128i i = _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(v, zero), a));
    i = _mm_packs_epi32(i, i);
    i = _mm_packus_epi16(i, i);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(i));
#else
    const float a = std::clamp(s[3], 0.0f, 255.0f);
    std::uint32_t out = static_cast<std::uint32_t>(a + 0.5f) << 24;
    for (int i = 0; i < 3; ++i)
        out |= static_cast<std::uint32_t>(std::clamp(s[i], 0.0f, a) + 0.5f) << (8 * i);
    return out;
#endif
}

// Straight B, G, R, A (0..255) to a premultiplied pixel.
inline std::uint32_t packStraight(Float4 v) {
    float f[4];
    if (v[3] == 255.0f) {
        __builtin_memcpy(f, &v, sizeof f);
        return packPixel(f);
    }
    const float k = v[3] / 255.0f;
    Float4 p = v * Float4{k, k, k, 1.0f};
    __builtin_memcpy(f, &p, sizeof f);
    return packPixel(f);
}

// Premultiplied B, G, R, A in 0..1 to a pixel.
inline std::uint32_t packUnit(Float4 v) {
    v *= Float4{255.0f, 255.0f, 255.0f, 255.0f};
    float f[4];
    __builtin_memcpy(f, &v, sizeof f);
    return packPixel(f);
}

// Four pixels at once, one vector per channel, so per-pixel work runs in every lane.
using UInt4 = std::uint32_t __attribute__((vector_size(16)));

struct Pixels4 {
    Float4 b, g, r, a;
};

inline Pixels4 loadPixels4(const std::uint32_t* p) {
    UInt4 v;
    __builtin_memcpy(&v, p, sizeof v);
    // Signed lanes convert in one instruction; every channel fits.
    using Int4 = std::int32_t __attribute__((vector_size(16)));
    auto channel = [&](int shift) {
        return __builtin_convertvector(reinterpret_cast<Int4>((v >> shift) & 0xFFu), Float4);
    };
    return {channel(0), channel(8), channel(16), channel(24)};
}

// Four pixels stored as B, G, R, A floats one after another, regrouped by channel.
inline Pixels4 pixels4FromFloats(const float* f) {
#if defined(__SSE2__)
    __m128 p0 = _mm_loadu_ps(f), p1 = _mm_loadu_ps(f + 4), p2 = _mm_loadu_ps(f + 8),
           p3 = _mm_loadu_ps(f + 12);
    _MM_TRANSPOSE4_PS(p0, p1, p2, p3);
    return {reinterpret_cast<Float4>(p0), reinterpret_cast<Float4>(p1), reinterpret_cast<Float4>(p2),
            reinterpret_cast<Float4>(p3)};
#else
    Pixels4 p;
    for (int i = 0; i < 4; ++i) {
        p.b[i] = f[4 * i];
        p.g[i] = f[4 * i + 1];
        p.r[i] = f[4 * i + 2];
        p.a[i] = f[4 * i + 3];
    }
    return p;
#endif
}

inline Float4 min4(Float4 a, Float4 b) {
#if defined(__SSE2__)
    return reinterpret_cast<Float4>(_mm_min_ps(reinterpret_cast<__m128>(b), reinterpret_cast<__m128>(a)));
#else
    return b < a ? b : a;
#endif
}

inline Float4 max4(Float4 a, Float4 b) {
#if defined(__SSE2__)
    return reinterpret_cast<Float4>(_mm_max_ps(reinterpret_cast<__m128>(b), reinterpret_cast<__m128>(a)));
#else
    return a < b ? b : a;
#endif
}

// True when every lane of `a` is 255: opaque pixels need no premultiply round trip.
inline bool allOpaque(Float4 a) {
#if defined(__SSE2__)
    return _mm_movemask_ps(_mm_cmpeq_ps(reinterpret_cast<__m128>(a), _mm_set1_ps(255.0f))) == 0xF;
#else
    const auto same = a == Float4{255.0f, 255.0f, 255.0f, 255.0f};
    return (same[0] & same[1] & same[2] & same[3]) != 0;
#endif
}

// Rounds to the nearest integer as packPixel does (ties to even where the hardware converts).
inline UInt4 roundToUInt4(Float4 v) {
#if defined(__SSE2__)
    return reinterpret_cast<UInt4>(_mm_cvtps_epi32(reinterpret_cast<__m128>(v)));
#else
    return __builtin_convertvector(v + 0.5f, UInt4);
#endif
}

// Premultiplied channels to four pixels, with alpha in 0..255 and each colour within alpha.
inline void storePixels4(std::uint32_t* d, const Pixels4& p) {
    const Float4 zero{0, 0, 0, 0};
    const Float4 a = min4(max4(p.a, zero), Float4{255.0f, 255.0f, 255.0f, 255.0f});
    auto colour = [&](Float4 c) { return roundToUInt4(min4(max4(c, zero), a)); };
    const UInt4 v = colour(p.b) | colour(p.g) << 8 | colour(p.r) << 16 | roundToUInt4(a) << 24;
    __builtin_memcpy(d, &v, sizeof v);
}

// Premultiplied to straight channels 0..255; transparent pixels become all zero.
inline Pixels4 straightOf4(Pixels4 p) {
    if (allOpaque(p.a)) return p;
    const Float4 zero{0, 0, 0, 0};
    const Float4 top{255.0f, 255.0f, 255.0f, 255.0f};
    const Float4 k = p.a > zero ? top / p.a : zero;
    return {min4(max4(p.b * k, zero), top), min4(max4(p.g * k, zero), top), min4(max4(p.r * k, zero), top),
            p.a};
}

// Four premultiplied pixels to straight B, G, R, A floats, one pixel after another.
inline void straightFloats4(const std::uint32_t* p, float* out) {
    const Pixels4 v = loadPixels4(p);
    if (allOpaque(v.a)) {
        for (int i = 0; i < 4; ++i) {
            const Float4 f = toFloat4(p[i]);
            __builtin_memcpy(out + 4 * i, &f, sizeof f);
        }
        return;
    }
    const Pixels4 s = straightOf4(v);
#if defined(__SSE2__)
    __m128 c0 = reinterpret_cast<__m128>(s.b), c1 = reinterpret_cast<__m128>(s.g),
           c2 = reinterpret_cast<__m128>(s.r), c3 = reinterpret_cast<__m128>(s.a);
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
    _mm_storeu_ps(out, c0);
    _mm_storeu_ps(out + 4, c1);
    _mm_storeu_ps(out + 8, c2);
    _mm_storeu_ps(out + 12, c3);
#else
    for (int i = 0; i < 4; ++i) {
        out[4 * i] = s.b[i];
        out[4 * i + 1] = s.g[i];
        out[4 * i + 2] = s.r[i];
        out[4 * i + 3] = s.a[i];
    }
#endif
}

// Straight channels 0..255 to four premultiplied pixels.
inline void storeStraight4(std::uint32_t* d, Pixels4 v) {
    if (!allOpaque(v.a)) {
        const Float4 k = v.a / 255.0f;
        v.b *= k;
        v.g *= k;
        v.r *= k;
    }
    storePixels4(d, v);
}

} // namespace rt
