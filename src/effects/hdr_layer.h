#pragma once

#include "runtime/filters/Filters.h"
#include "runtime/pixels/BlendMode.h"

namespace lumivex {

inline constexpr int kHdrPresetCount = 17;

// The preset's own values, worked out once from the Brightness, Contrast and Blur sliders.
struct HdrValues {
    double b = 0; // level
    double c = 0; // colour offset
    double r = 0; // blur
};

struct HdrMemberLook {
    rt::FilterList filters;
    rt::BlendMode blend = rt::BlendMode::Overlay;
};

// What one size's two members show: the lower member and the top member.
struct HdrLook {
    HdrMemberLook lower;
    HdrMemberLook top;
};

// Where a preset choice puts the Brightness range and the three sliders.
struct HdrDefaults {
    double brightnessMin = 10;
    double brightnessMax = 100;
    double brightness = 20;
    double blur = 50;
    double contrast = 0;
};

HdrDefaults hdrDefaults(int preset);
// b = B wherever the preset names no b of its own; -1 or any unknown preset gives B, C and R unchanged.
HdrValues hdrValues(int preset, double brightness, double contrast, double blur);
// Blur amounts are multiplied by `blurScale`; no preset (-1) gives both members no filters and OVERLAY.
HdrLook hdrLook(int preset, const HdrValues& values, double blurScale);

} // namespace lumivex
