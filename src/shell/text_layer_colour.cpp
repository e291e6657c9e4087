/*
 * Lets the user pick the text colour in a window that starts from the swatch's present colour; a
 * confirmed choice goes back to the swatch.
 */
#include "Windows/FontColor.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"

void Lumivex::FontColor_Open() {
    auto* window = new FontColor(this);
    window->colorValue_A = PopText_color->rgb();
    window->onClosed([this](const rt::ModalResult& answer) { FontColor_Close(answer); });
    window->setPlacement(rt::ModalWindow::Placement::TopLeft);
    // The banner's strip at the bottom stays uncovered.
    const double heightPercent = isAdsOpen ? 90 : 100;
    window->setSizePercent(100, heightPercent, heightPercent);
    window->initApp();
    window->open();
    window->raise();
}

void Lumivex::FontColor_Close(const rt::ModalResult& answer) {
    // Closing without a choice leaves the swatch and the text as they were.
    if (!answer.commit || answer.payload.isEmpty()) return;
    PopText_color->setRgb(answer.payload.front().toUInt());
    // The formatting reads the swatch, so it runs after the new colour is set.
    PopTextFun(false);
}
