#pragma once

#include "effects/vfx_maps.h"
#include "runtime/draw/Graphics.h"
#include "runtime/filters/Filters.h"
#include "runtime/pixels/PixelBuffer.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QTransform>
#include <array>
#include <optional>

namespace lumivex {

inline constexpr int kVfxPresetCount = 16;
inline constexpr int kVfxFadeCount = 8;

// What choosing a preset puts into the five sliders, the four captions and the blend list.
struct VfxDefaults {
    double eye;
    double x;
    double y;
    double width;
    double high;
    std::array<const char*, 4> captions; // of X, Y, Width, High
    int blend;
    bool blendEnabled;
};

// The defaults of a preset 0 to 15; null for any other index.
const VfxDefaults* vfxDefaults(int preset);

QStringList vfxPresetNames();
QStringList vfxFadeNames();

// The slider values of a build: e, x, y, w, h.
struct VfxValues {
    double e = 0;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// e′, h′ and w′: the preset's once-only adjustment, made before the preview pass and kept by the document
// pass.
VfxValues vfxAdjusted(int preset, VfxValues read);

// The built-in pictures a warp preset (10 to 13) makes its map from.
struct VfxPictures {
    const rt::PixelBuffer* base = nullptr;
    const rt::PixelBuffer* effect = nullptr;
};

// The built-in effect picture of a warp preset, or null for a preset that uses none.
const char* vfxEffectPicture(int preset);

// One pass of a build over a member whose pixels are a snapshot of its canvas.
struct VfxPass {
    rt::PixelBuffer& pixels;
    double s;                // PreviewScale in the preview pass, 1 in the document pass
    bool preview;            // only the preview pass draws a guide
    VfxMaps* maps = nullptr; // where finished maps are kept from one build to the next, if anywhere
    double px() const { return pixels.width() / 100.0; }
    double py() const { return pixels.height() / 100.0; }
};

// The guide outline of a preset's effect area, in the coordinates of a shape placed at `at`.
struct VfxGuide {
    rt::Graphics drawing;
    QPointF at;
};

// What a preset gives the member besides its pixels.
struct VfxOutcome {
    rt::FilterList filters;
    double alpha = 1;
    std::optional<QTransform> matrix;
    std::optional<VfxGuide> guide;
};

// Runs one preset's pass: reworks the pixels in place and says what the member carries. Any index outside
// 0 to 15 leaves the snapshot plain.
VfxOutcome runVfxPreset(int preset, const VfxValues& v, const VfxPass& pass, const VfxPictures& pictures);

// Presets 10 to 15 (warp.cpp); called by runVfxPreset.
VfxOutcome runVfxWarpPreset(int preset, const VfxValues& v, const VfxPass& pass, const VfxPictures& pictures);

// The effect area of the fade: the rectangle the fade mask covers, from unadjusted slider values.
QRectF vfxFadeArea(int preset, const VfxValues& v, int width, int height);

// Draws fade `mask` (1 to 7) at amount `v` over `area` of the pixels; false when nothing was drawn.
bool drawVfxFade(rt::PixelBuffer& pixels, int mask, double v, QRectF area);

// A red, one-pixel outline of a rectangle, the guide of an effect area.
rt::Graphics guideOutline(QRectF rect);

// Stops of a black gradient that only sets alpha: (alpha, ratio) pairs.
std::vector<rt::GradientStop> blackStops(std::initializer_list<std::pair<double, double>> alphaAtRatio);

} // namespace lumivex
