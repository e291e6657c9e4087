/*
 * Converts rows of premultiplied pixels to floats and back, choosing at run time between AVX2
 * loops and one-pixel loops. On x86-64 both entry points ask wide() which to use; other targets
 * have just the plain loops. The wide loops pass their leftover pixels to the plain ones, so n
 * need not be a multiple of their step.
 */
#include "runtime/pixels/PixelFloatRows.h"

#include "runtime/pixels/PixelFloat.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace rt {
namespace {

void unpackPlain(const std::uint32_t* pixels, float* values, int n) {
    for (int i = 0; i < n; ++i)
        unpackPixel(pixels[i], values + 4 * i);
}

void packPlain(const float* values, std::uint32_t* pixels, int n) {
    for (int i = 0; i < n; ++i)
        pixels[i] = packPixel(values + 4 * i);
}

#if defined(__x86_64__)
// Two pixels a register; the same conversions and clamps as the one-pixel functions.
__attribute__((target("avx2"))) void unpackWide(const std::uint32_t* pixels, float* values, int n) {
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        // Loads exactly eight bytes, so the last pair in a row does not read past its end.
        const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + i));
        _mm256_storeu_ps(values + 4 * i, _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(two)));
    }
    unpackPlain(pixels + i, values + 4 * i, n - i);
}

// Spreads each pixel's alpha over its own four lanes and clamps it first, then limits every lane
// to it. A colour of 130 under an alpha of 100 becomes 100, which keeps the pixel validly
// premultiplied.
inline __attribute__((target("avx2"), always_inline)) __m256i roundedPair(const float* v) {
    const __m256 zero = _mm256_setzero_ps();
    const __m256 p = _mm256_loadu_ps(v);
    const __m256 a = _mm256_min_ps(_mm256_max_ps(_mm256_permute_ps(p, _MM_SHUFFLE(3, 3, 3, 3)), zero),
                                   _mm256_set1_ps(255.0f));
    return _mm256_cvtps_epi32(_mm256_min_ps(_mm256_max_ps(p, zero), a));
}

__attribute__((target("avx2"))) void packWide(const float* values, std::uint32_t* pixels, int n) {
    int i = 0;
    // Packing works within 128-bit halves: pixels come out as 0 2 4 6 | 1 3 5 7 and are put back in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    for (; i + 8 <= n; i += 8) {
        const float* v = values + 4 * i;
        const __m256i lo = _mm256_packs_epi32(roundedPair(v), roundedPair(v + 8));
        const __m256i hi = _mm256_packs_epi32(roundedPair(v + 16), roundedPair(v + 24));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(lo, hi), order);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i), bytes);
    }
    // For n = 21 the loop packs 16 pixels and leaves 5 for here.
    packPlain(values + 4 * i, pixels + i, n - i);
}

// The AVX2 functions may run only after this returns true, as their instructions fault on a
// processor without them. The static keeps the answer after the first call.
bool wide() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

void unpackPixelRow(const std::uint32_t* pixels, float* values, int n) {
#if defined(__x86_64__)
    if (wide()) return unpackWide(pixels, values, n);
#endif
    unpackPlain(pixels, values, n);
}

void packPixelRow(const float* values, std::uint32_t* pixels, int n) {
#if defined(__x86_64__)
    if (wide()) return packWide(values, pixels, n);
#endif
    packPlain(values, pixels, n);
}

} // namespace rt
