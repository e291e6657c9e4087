#include "runtime/filters/AlphaBlur.h"
#include "runtime/filters/EffectCompose.h"
#include "runtime/filters/GradientTable.h"

#include <algorithm>
#include <cmath>

namespace rt::filters {
namespace {

Placement placementOf(BevelType t) {
    switch (t) {
    case BevelType::Inner:
        return Placement::Atop;
    case BevelType::Outer:
        return Placement::Beneath;
    case BevelType::Full:
        return Placement::Over;
    }
    return Placement::Atop;
}

// D(p) = B(p + offset) − B(p − offset) over the blurred alpha B, scaled by strength and clamped to −1..1:
// positive on the edges that face the light.
template <typename Paint>
void bevelLike(const KernelIO& io, double blurX, double blurY, int quality, double distance, double angle,
               double strength, BevelType type, bool knockout, const Paint& paint) {
    const QPointF o = offsetOf(distance, angle);
    const float s = static_cast<float>(std::clamp(finiteOr(strength, 0), 0.0, 255.0));
    composeEffect(
        io, placementOf(type), knockout, AlphaBlur(io, blurBoxes(blurX, blurY, quality), o),
        [&](const AlphaBlur& blur) {
            return [&, towards = blur.shifted(o), away = blur.shifted(-o)](int x, int y) LUMIVEX_LAMBDA {
                return paint(clampLanes(s * (towards.atLanes(x, y) - away.atLanes(x, y)), -1.0f, 1.0f));
            };
        });
}

} // namespace

void runBevel(const BevelFilter& f, const KernelIO& io) {
    const float ha = static_cast<float>(std::clamp(finiteOr(f.highlightAlpha, 0), 0.0, 1.0));
    const float sa = static_cast<float>(std::clamp(finiteOr(f.shadowAlpha, 0), 0.0, 1.0));
    const SolidPaint highlight(f.highlightColor, ha), shadow(f.shadowColor, sa);
    bevelLike(io, f.blurX, f.blurY, f.quality, f.distance, f.angle, f.strength, f.type, f.knockout,
              [&](Lanes d) LUMIVEX_LAMBDA {
                  // One side is zero in every lane, so the sum is the side that lights it.
                  const EffectLanes h = highlight(maxLanes(d, Lanes{})), l = shadow(maxLanes(-d, Lanes{}));
                  return EffectLanes{h.r + l.r, h.g + l.g, h.b + l.b, h.a + l.a};
              });
}

// Index 128 + 127.5·D: 255 on the highlight side, 0 on the shadow side.
void runGradientBevel(const GradientBevelFilter& f, const KernelIO& io) {
    const GradientPaint paint(buildGradientTable(f.gradient));
    bevelLike(io, f.blurX, f.blurY, f.quality, f.distance, f.angle, f.strength, f.type, f.knockout,
              [&](Lanes d) LUMIVEX_LAMBDA {
                  // 128 + 127.5·d ≥ 0.5, so truncation is the floor; d = 1 gives 255.5, kept at 255.
                  const LanesI i = __builtin_convertvector(128.0f + 127.5f * d, LanesI);
                  return paint(i - ((i > 255) & (i - 255)));
              });
}

} // namespace rt::filters
