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

// `SpinnerMaxSize` on the 540 × 960 stage the layout is drawn for.
inline constexpr int kReferenceSpinnerSize = 960 / 11;

LayoutSizes layoutSizesFor(QSize stage);
// A size drawn for the 540 × 960 stage, at the stage whose `SpinnerMaxSize` is given: as drawn there, twice
// as large on a stage twice as high; as drawn while the sizes are not measured yet (0).
int layoutScaled(int pixels, int spinnerMaxSize);
// Room for a banner: 10 % of the stage height, fraction dropped.
int bannerHeightFor(QSize stage);
int popHeightFor(int spinnerMaxSize, int adsHeight);
// An ad taller than 10 % of the stage height is too tall to keep.
bool isAdTooTall(int adHeight, QSize stage);

} // namespace lumivex
