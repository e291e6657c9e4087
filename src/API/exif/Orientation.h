#pragma once

#include <cstdint>
#include <span>

namespace exif {

// The primary directory's "Orientation" as an integer; 0 when it is missing or the block cannot be read.
int readOrientation(std::span<const std::uint8_t> bytes);

} // namespace exif
