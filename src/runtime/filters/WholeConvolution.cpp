/*
 * Convolves rows of pixels in 16-bit lanes, with no state kept between calls. Pixels are widened
 * to one number per channel, weighted lines are added into an accumulator row up to nine at a
 * time, and the finished sums are clamped and packed back into pixels. The first and last steps
 * also return a flag about the pixels they saw, and they write their whole row whatever that flag
 * says.
 */
#include "runtime/filters/WholeConvolution.h"

#include "runtime/pixels/WideClones.h"

#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace rt::filters {
namespace {

using Sums = std::int16_t __attribute__((vector_size(32)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Pixels = std::uint32_t __attribute__((vector_size(16)));
using Masks = std::int32_t __attribute__((vector_size(16)));

// Copying with memcpy lets p have any alignment; reading through a cast pointer would assume V's
// own, 32 bytes for Sums.
template <typename V, typename T> inline __attribute__((always_inline)) V load(const T* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename V, typename T> inline __attribute__((always_inline)) void store(T* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

inline __attribute__((always_inline)) bool wholePixel(std::uint32_t p) {
    return (p >> 24) == 255 || p == 0;
}

inline __attribute__((always_inline)) bool allSet(Masks m) {
    return (m[0] & m[1] & m[2] & m[3]) != 0;
}

template <int N, bool First>
inline __attribute__((always_inline)) void addTaps(std::int16_t* __restrict acc,
                                                   const std::int16_t* const* lines,
                                                   const std::int16_t* weights, std::size_t n) {
    Sums w[N];
    for (int t = 0; t < N; ++t)
        w[t] = Sums{} + weights[t];
    for (std::size_t i = 0; i < n; i += kWholeStep) {
        Sums a = First ? Sums{} : load<Sums>(acc + i);
        // Lanes hold 16 bits. Weight magnitudes totalling 128 keep the sum within 128 · 255 =
        // 32640, below 32767, in whatever order the taps come.
        for (int t = 0; t < N; ++t)
            a += w[t] * load<Sums>(lines[t] + i);
        store(acc + i, a);
    }
}

template <bool First>
inline __attribute__((always_inline)) void addCountedTaps(std::int16_t* acc, const std::int16_t* const* lines,
                                                          const std::int16_t* weights, int count,
                                                          std::size_t n) {
    // count must be 1..9, since the default case reads nine lines and weights. More taps need
    // further calls with First false, which add to acc.
    switch (count) {
    case 1:
        return addTaps<1, First>(acc, lines, weights, n);
    case 2:
        return addTaps<2, First>(acc, lines, weights, n);
    case 3:
        return addTaps<3, First>(acc, lines, weights, n);
    case 4:
        return addTaps<4, First>(acc, lines, weights, n);
    case 5:
        return addTaps<5, First>(acc, lines, weights, n);
    case 6:
        return addTaps<6, First>(acc, lines, weights, n);
    case 7:
        return addTaps<7, First>(acc, lines, weights, n);
    case 8:
        return addTaps<8, First>(acc, lines, weights, n);
    default:
        return addTaps<9, First>(acc, lines, weights, n);
    }
}

} // namespace

LUMIVEX_WIDE_CLONES bool widenWholePixels(const std::uint32_t* pixels, std::int16_t* channels, int n) {
    Masks whole = Masks{} - 1;
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        // A page ahead: large pictures come from memory, and the hardware's prefetch stops at pages.
        __builtin_prefetch(pixels + x + 1024);
        const Pixels p = load<Pixels>(pixels + x);
        // Gathered without an early exit, so channels is filled even when a pixel such as
        // 0x80402010, alpha 128, makes the result false.
        whole &= ((p >> 24) == 255) | (p == 0);
        store(channels + 4 * x, __builtin_convertvector((Bytes)p, Sums));
    }
    bool ok = allSet(whole);
    // The last n % 4 pixels: with n = 10 the vector loop covers eight and this one takes pixels 8
    // and 9.
    for (; x < n; ++x) {
        const std::uint32_t p = pixels[x];
        ok = ok && wholePixel(p);
        for (int c = 0; c < 4; ++c)
            channels[4 * x + c] = static_cast<std::int16_t>((p >> (8 * c)) & 0xFF);
    }
    return ok;
}

LUMIVEX_WIDE_CLONES void addWholeTaps(std::int16_t* acc, const std::int16_t* const* lines,
                                      const std::int16_t* weights, int count, bool first, std::size_t n) {
    if (first) return addCountedTaps<true>(acc, lines, weights, count, n);
    addCountedTaps<false>(acc, lines, weights, count, n);
}

LUMIVEX_WIDE_CLONES bool narrowWholeSums(const std::int16_t* sums, int bias, const std::uint32_t* self,
                                         std::uint32_t* pixels, int n, [[maybe_unused]] bool stream) {
#if defined(__x86_64__)
    // _mm_stream_si128 needs a 16-byte aligned address, so other rows use ordinary stores. Steps
    // of 16 bytes keep an aligned start aligned.
    stream = stream && reinterpret_cast<std::uintptr_t>(pixels) % 16 == 0;
#endif
    const Sums b = Sums{} + static_cast<std::int16_t>(bias);
    const Sums lo = Sums{}, hi = Sums{} + 255;
    Masks opaque = Masks{} - 1;
    for (int x = 0; x < n; x += 4) {
        Sums s = load<Sums>(sums + 4 * x) + b;
        // Clamped before narrowing because the conversion keeps only the low byte: 280 would
        // become 24 instead of 255.
        s = s < lo ? lo : s;
        s = s > hi ? hi : s;
        Pixels p = (Pixels) __builtin_convertvector(s, Bytes);
        if (self) {
            // The alpha written is 255 even where self is not opaque; only the return value shows
            // the difference.
            opaque &= (load<Pixels>(self + x) >> 24) == 255;
            p |= 0xFF000000u;
        } else {
            opaque &= (p >> 24) == 255;
        }
#if defined(__x86_64__)
        if (stream) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(pixels + x), (__m128i)p);
            continue;
        }
#endif
        store(pixels + x, p);
    }
#if defined(__x86_64__)
    // Streamed stores are ordered before whatever the caller writes or hands to another thread next.
    if (stream) _mm_sfence();
#endif
    return allSet(opaque);
}

} // namespace rt::filters
