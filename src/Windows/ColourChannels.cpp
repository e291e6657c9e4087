#include "Windows/ColourChannels.h"

#include <algorithm>

namespace lumivex {

QString checkLength(const QString& text) {
    return text.size() < 2 ? QStringLiteral("0") + text : text;
}

std::array<int, 3> channelsOf(unsigned rgb) {
    const QString hex = QString::number(rgb & 0xFFFFFFu, 16).rightJustified(6, '0');
    return {hex.mid(0, 2).toInt(nullptr, 16), hex.mid(2, 2).toInt(nullptr, 16),
            hex.mid(4, 2).toInt(nullptr, 16)};
}

unsigned colourOf(int red, int green, int blue) {
    const auto pair = [](int channel) {
        return checkLength(QString::number(std::clamp(channel, 0, 255), 16));
    };
    return (pair(red) + pair(green) + pair(blue)).toUInt(nullptr, 16);
}

} // namespace lumivex
