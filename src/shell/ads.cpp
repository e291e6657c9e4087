/*
 * Starts the ad service with a banner at the bottom and replaces that banner once if it comes in
 * too tall. AdsType is 1 while the replacement is still available and 0 afterwards, so a second
 * tall ad is destroyed with nothing put in its place.
 */
#include "shell/Lumivex.h"
#include "shell/build_settings.h"
#include "shell/layout_sizes.h"

void Lumivex::ads_strtup() {
    services.ads->start(lumivex::buildSettings().adPublisherId);
    // Registered before the first showAd, so no report is missed; ExitWin_Close uses the id to
    // remove the handler.
    adReceivedHandlerId =
        services.ads->addAdReceivedHandler([this](std::optional<QSize> size) { onReceiveAd(size); });
    services.ads->showAd(rt::AdType::SmartBanner, rt::AdHAlign::Center, rt::AdVAlign::Bottom);
    AdsType = 1;
}

void Lumivex::onReceiveAd(std::optional<QSize> size) {
    if (!size) return;
    if (!lumivex::isAdTooTall(size->height(), stageSize())) return;
    services.ads->destroyAd();
    isAdsOpen = false;
    // One fallback per launch: the smart banner gives way to a standard one.
    if (AdsType != 0) {
        AdsType = 0;
        services.ads->showAd(rt::AdType::Banner, rt::AdHAlign::Center, rt::AdVAlign::Bottom);
        isAdsOpen = true;
    }
}
