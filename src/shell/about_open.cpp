#include "Windows/About.h"
#include "shell/Lumivex.h"
#include "shell/font_size_write.h"
#include "shell/status_messages.h"

void Lumivex::PopAboutOpen() {
    auto* window = new About(this, [this](int size) {
        const bool stored = lumivex::writeFontDat(privatePath(QStringLiteral("Font.dat")), size);
        // The size still applies now; the user learns it will not survive a restart.
        if (!stored)
            status_text->setText(QStringLiteral("Font size could not be saved."), lumivex::kAlertTone);
        return stored;
    });
    window->setPlacement(rt::ModalWindow::Placement::TopLeft);
    // The banner's strip at the bottom stays uncovered.
    const double heightPercent = isAdsOpen ? 90 : 100;
    window->setSizePercent(100, heightPercent, heightPercent);
    window->open();
}
