#pragma once

#include "runtime/ui/ModalWindow.h"

#include <QString>

namespace rt {
class Slider;
class Swatch;
} // namespace rt

// The text colour window: red, green and blue sliders for the one text colour and an OK button that
// hands the colour back. It has no cancel and never closes without commit by itself.
class FontColor : public rt::ModalWindow {
public:
    explicit FontColor(QWidget* stage);

    // Set by the opener before initApp.
    unsigned colorValue_A = 0;
    // The working colour, shown in the preview and handed back by OK.
    unsigned MainColor_A = 0;
    rt::Slider* rSliderA = nullptr;
    rt::Slider* gSliderA = nullptr;
    rt::Slider* bSliderA = nullptr;
    int paddingSize = 0;

    // Takes the input colour into the working colour and the sliders.
    void initApp();
    void Dook();
    static QString checkLength(const QString& text);
    void setColor_A();

private:
    rt::Swatch* preview_ = nullptr;
};
