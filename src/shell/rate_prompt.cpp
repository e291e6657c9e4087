/*
 * Opens the rating window with two callbacks, one that opens the store page for the configured id
 * and one that writes the Rating.txt marker file.
 */
#include "Windows/RateWin.h"
#include "shell/Lumivex.h"
#include "shell/build_settings.h"

void Lumivex::RateWin_Open() {
    auto* window =
        new RateWin(this, {
                              [this] {
                                  services.storeLinks->open(QStringLiteral("market://details?id=") +
                                                            lumivex::buildSettings().storeId);
                              },
                              [this] { writeMarkerFile(QStringLiteral("Rating.txt")); },
                          });
    window->open();
}
