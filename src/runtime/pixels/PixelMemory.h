#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

// Storage for pixel rows, 64-byte aligned. Throws std::bad_alloc when the memory is not there.
//
// Large blocks are mapped straight from the system rather than taken from the heap, which would keep them
// for reuse and grow with every photo opened. A few recently released large blocks (kPixelCacheBytes in
// all) are kept and handed out again for a request of the same size class, so the maps and masks that a
// filter build makes and drops do not pay fresh page faults each time. trimPixelCache() gives those back.
std::uint32_t* allocatePixels(std::size_t bytes);
void releasePixels(std::uint32_t* pixels, std::size_t bytes) noexcept;

// Unmaps every kept block. Call it when a large amount of pixel memory has gone for good (a photo closed).
void trimPixelCache() noexcept;

// Bytes of released blocks kept for reuse right now.
std::size_t cachedPixelBytes() noexcept;

inline constexpr std::size_t kPixelCacheBytes = 48u << 20;

} // namespace rt
