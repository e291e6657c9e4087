#pragma once

#include <QSize>

namespace lumivex {

// The five whole-pixel sizes the layout binds to.
struct LayoutSizes {
    int paddingSize = 0;
    int SpinnerMaxSize = 0;
    int App_width = 0;
    int AdsHeight = 0;
    int PopHeight = 0;
    friend bool operator==(const LayoutSizes&, const LayoutSizes&) = default;
};

inline constexpr int kAdsFreeHeight = 35;
inline constexpr int kMinSpinnerSize = 70;

LayoutSizes layoutSizesFor(QSize stage);
// Room for a banner: 10 % of the stage height, fraction dropped.
int bannerHeightFor(QSize stage);
int popHeightFor(int spinnerMaxSize, int adsHeight);
// An ad taller than 10 % of the stage height is too tall to keep.
bool isAdTooTall(int adHeight, QSize stage);

} // namespace lumivex
