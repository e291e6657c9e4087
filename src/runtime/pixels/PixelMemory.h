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

// Pixel bytes handed out and not yet released (kept blocks do not count).
std::size_t livePixelBytes() noexcept;
// A ceiling on livePixelBytes(), as a device's heap has: a request that would pass it throws
// std::bad_alloc. The default is no ceiling; tests set one to see how failures are answered.
void setPixelMemoryLimit(std::size_t bytes) noexcept;
inline constexpr std::size_t kNoPixelMemoryLimit = static_cast<std::size_t>(-1);

} // namespace rt
