#pragma once

#include "runtime/ui/ModalWindow.h"

#include <QString>
#include <array>

namespace rt {
class Slider;
class Swatch;
} // namespace rt

// A filter panel's colour window: red, green and blue sliders for each of the panel's one, two or four
// colours and an OK button that hands all of them back in swatch order. No cancel: it only closes on OK.
// Index 0 is colour A (`colorValue_A`, `MainColor_A`, `rSliderA`...), 1 is B, and so on.
class FilterColorWindow : public rt::ModalWindow {
public:
    static constexpr int kMaxColours = 4;

    FilterColorWindow(QWidget* stage, const QString& typeName, const QString& title, int colours);

    int colourCount() const { return colours_; }

    // Set by the opener before initApp.
    std::array<unsigned, kMaxColours> colorValue{};
    // The working colours, shown in the previews and handed back by OK.
    std::array<unsigned, kMaxColours> MainColor{};
    struct ChannelSliders {
        rt::Slider* red = nullptr;
        rt::Slider* green = nullptr;
        rt::Slider* blue = nullptr;
    };
    std::array<ChannelSliders, kMaxColours> sliders{};
    int paddingSize = 0;

    // Takes the input colours into the working colours and the sliders.
    void initApp();
    void Dook();
    static QString checkLength(const QString& text);
    // Rebuilds one colour from its three sliders (setColor_A is index 0).
    void setColor(int index);

private:
    int colours_;
    std::array<rt::Swatch*, kMaxColours> previews_{};
};

class BevelFilter_Color : public FilterColorWindow {
public:
    explicit BevelFilter_Color(QWidget* stage);
};

class GradientBevelFilter_Color : public FilterColorWindow {
public:
    explicit GradientBevelFilter_Color(QWidget* stage);
};

class GlowFilter_Color : public FilterColorWindow {
public:
    explicit GlowFilter_Color(QWidget* stage);
};

class DropShadowFilter_Color : public FilterColorWindow {
public:
    explicit DropShadowFilter_Color(QWidget* stage);
};

class GlowEasy_Color : public FilterColorWindow {
public:
    explicit GlowEasy_Color(QWidget* stage);
};
