/*
 * Asks before leaving and then ends the app directly or by way of the ad window. The question's
 * answer arrives in ExitWin_Close, where isAdsOpen picks the route: with no ad open the app exits
 * at once, otherwise the banner is removed and ADSHTML is opened with the ad, timer and exit
 * services.
 */
#include "Windows/ADSHTML.h"
#include "Windows/ExitWin.h"
#include "shell/Lumivex.h"

void Lumivex::ExitWin_Open() {
    auto* window = new ExitWin(this);
    window->setSizePercent(80, 40, 40);
    window->setPlacement(rt::ModalWindow::Placement::Centred);
    window->onClosed([this](const rt::ModalResult& answer) { ExitWin_Close(answer); });
    window->open();
    window->raise();
}

void Lumivex::ExitWin_Close(const rt::ModalResult& answer) {
    if (!answer.commit) return;
    bool isNumber = false;
    const unsigned code = answer.payload.value(0).toUInt(&isNumber);
    // A missing or unreadable payload fails isNumber, so the app stays open even though the
    // converted code is then 0.
    if (!isNumber || code != ExitWin::kExitCode) return;
    if (!isAdsOpen) {
        services.appExit->exit();
        return;
    }
    // The banner's listener destroys every tall ad, so it must go before the medium rectangle is asked for.
    if (adReceivedHandlerId != 0) {
        services.ads->removeAdReceivedHandler(adReceivedHandlerId);
        // Zero stands for no handler, so a second pass does not remove it again.
        adReceivedHandlerId = 0;
    }
    services.ads->destroyAd();
    ADSHTML_Open();
}

void Lumivex::ADSHTML_Open() {
    auto* window = new ADSHTML(this, *services.ads, *services.timers, *services.appExit);
    window->setSizePercent(100, 100, 100);
    window->setPlacement(rt::ModalWindow::Placement::Centred);
    window->open();
}
