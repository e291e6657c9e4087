#pragma once

#include <QString>
#include <array>

namespace lumivex {

// Puts a "0" in front of a text shorter than two characters.
QString checkLength(const QString& text);

// Red, green and blue of a 24-bit RGB number, read from its six hexadecimal digits.
std::array<int, 3> channelsOf(unsigned rgb);

// The colour whose two-digit hexadecimal pairs are red, green and blue (each clamped to 0..255).
unsigned colourOf(int red, int green, int blue);

} // namespace lumivex
