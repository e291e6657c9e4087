/*
 * Splits a 24-bit colour into three channel numbers for the sliders and joins slider readings back
 * into one number, using fixed-width hexadecimal text as the step between.
 */
#include "Windows/ColourChannels.h"

#include "runtime/ui/InterfaceScale.h"
#include "runtime/ui/Slider.h"

#include <algorithm>

namespace lumivex {

QString checkLength(const QString& text) {
    return text.size() < 2 ? QStringLiteral("0") + text : text;
}

std::array<int, 3> channelsOf(unsigned rgb) {
    // The mask drops bits above 24 and the padding keeps six digits, so 0x0A1B2C becomes "0a1b2c"
    // and yields 10, 27 and 44.
    const QString hex = QString::number(rgb & 0xFFFFFFu, 16).rightJustified(6, '0');
    return {hex.mid(0, 2).toInt(nullptr, 16), hex.mid(2, 2).toInt(nullptr, 16),
            hex.mid(4, 2).toInt(nullptr, 16)};
}

unsigned colourOf(int red, int green, int blue) {
    // A channel below 16 has one hexadecimal digit; without the padding it would shift the pairs
    // beside it.
    const auto pair = [](int channel) {
        return checkLength(QString::number(std::clamp(channel, 0, 255), 16));
    };
    return (pair(red) + pair(green) + pair(blue)).toUInt(nullptr, 16);
}

rt::Slider* channelSlider(const QString& name, QWidget* parent) {
    auto* slider = new rt::Slider(parent);
    slider->setObjectName(name);
    slider->setRange(0, 255);
    slider->setStepSize(1);
    slider->setMinimumHeight(rt::fontScaled(56, *slider));
    return slider;
}

int channel(const rt::Slider* slider) {
    return std::clamp(static_cast<int>(slider->value()), 0, 255);
}

} // namespace lumivex
