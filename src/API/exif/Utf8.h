#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace exif {

// Decodes UTF-8, putting U+FFFD in place of each maximal ill-formed subsequence, so the text is always valid.
std::string decodeUtf8(std::span<const std::uint8_t> bytes);

} // namespace exif
