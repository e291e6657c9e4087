#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

// Storage for pixel rows, 64-byte aligned. Large blocks are mapped straight from the system and unmapped
// when released, so the memory of a closed photo goes back at once; the heap would keep it for reuse and
// grow with every photo opened. Throws std::bad_alloc when the memory is not there.
std::uint32_t* allocatePixels(std::size_t bytes);
void releasePixels(std::uint32_t* pixels, std::size_t bytes) noexcept;

} // namespace rt
