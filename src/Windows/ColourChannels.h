#pragma once

#include <QString>
#include <array>

class QWidget;
namespace rt {
class Slider;
}

namespace lumivex {

// Puts a "0" in front of a text shorter than two characters.
QString checkLength(const QString& text);

// Red, green and blue of a 24-bit RGB number, read from its six hexadecimal digits.
std::array<int, 3> channelsOf(unsigned rgb);

// The colour whose two-digit hexadecimal pairs are red, green and blue (each clamped to 0..255).
unsigned colourOf(int red, int green, int blue);

// A 0..255 channel slider of a colour window, tall enough for a thumb.
rt::Slider* channelSlider(const QString& name, QWidget* parent);
// The slider's value as a whole channel value.
int channel(const rt::Slider* slider);

} // namespace lumivex
