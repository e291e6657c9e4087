/*
 * Derives the layout's pixel sizes from the stage, mostly from its height.
 */
#include "shell/layout_sizes.h"

#include <algorithm>

namespace lumivex {

LayoutSizes layoutSizesFor(QSize stage) {
    LayoutSizes s;
    // A 540 × 960 stage gives padding 9, spinner 87 and pop height 87 * 2 + 35 + 30 = 239. Below a
    // height of 770 the spinner stays at 70.
    s.paddingSize = stage.height() / 100;
    s.SpinnerMaxSize = std::max(stage.height() / 11, kMinSpinnerSize);
    s.App_width = stage.width();
    s.AdsHeight = kAdsFreeHeight;
    s.PopHeight = popHeightFor(s.SpinnerMaxSize, s.AdsHeight);
    return s;
}

int layoutScaled(int pixels, int spinnerMaxSize) {
    // Multiplying first keeps the fraction: 120 at a spinner of 70 is 8400 / 87 = 96, where 70 /
    // 87 alone would be 0.
    return spinnerMaxSize > 0 ? pixels * spinnerMaxSize / kReferenceSpinnerSize : pixels;
}

int bannerHeightFor(QSize stage) {
    return stage.height() / 10;
}

int popHeightFor(int spinnerMaxSize, int adsHeight) {
    return spinnerMaxSize * 2 + adsHeight + 30;
}

bool isAdTooTall(int adHeight, QSize stage) {
    // On a 960 high stage an ad of 97 is too tall and one of 96 is kept.
    return adHeight > stage.height() * 0.1;
}

} // namespace lumivex
