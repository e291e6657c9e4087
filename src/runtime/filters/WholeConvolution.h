#pragma once

#include <cstddef>
#include <cstdint>

// The convolution's rows in 16-bit whole numbers, one per channel in memory order B, G, R, A. Opaque and
// empty pixels have whole straight channels, and a kernel of whole weights whose magnitudes add up to at most
// kMaxWholeWeight keeps every partial sum within 16 bits: the sums are then exact here and in floats alike,
// so the two give the same bytes.
namespace rt::filters {

constexpr int kMaxWholeWeight = 128;
// Channels one step of the sums covers: four pixels.
constexpr int kWholeStep = 16;

// The channels of n pixels; false when one is neither opaque nor all zero.
bool widenWholePixels(const std::uint32_t* pixels, std::int16_t* channels, int n);

// acc[i] = (first ? 0 : acc[i]) + Σ weights[t] · lines[t][i] over `count` taps, for i < n (a multiple of
// kWholeStep).
void addWholeTaps(std::int16_t* acc, const std::int16_t* const* lines, const std::int16_t* weights, int count,
                  bool first, std::size_t n);

// n pixels (a multiple of 4) of sums + bias clamped to 0..255, taken as straight colour; the sums plus the
// bias must fit in 16 bits. With `self`, alpha is 255 in place of the sum's. True when every pixel written
// (or of `self`) is opaque, that is already premultiplied. With `stream` (x86-64, `pixels` 16-byte aligned)
// the pixels go to memory past the caches, for outputs too big to be read again from them.
bool narrowWholeSums(const std::int16_t* sums, int bias, const std::uint32_t* self, std::uint32_t* pixels,
                     int n, bool stream);

} // namespace rt::filters
