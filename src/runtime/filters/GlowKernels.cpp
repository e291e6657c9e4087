#include "runtime/filters/AlphaBlur.h"
#include "runtime/filters/EffectCompose.h"
#include "runtime/filters/GradientTable.h"

#include <algorithm>
#include <cmath>

namespace rt::filters {
namespace {

float alphaOf(double a) {
    return static_cast<float>(std::clamp(finiteOr(a, 0), 0.0, 1.0));
}
float strengthOf(double s) {
    return static_cast<float>(std::clamp(finiteOr(s, 0), 0.0, 255.0));
}

// Outer: M = clamp(strength · B(p − offset)); inner: M = clamp(strength · (1 − B(p − offset))), blur
// being linear and its weights summing to one, 1 − B is the blur of 1 − α.
template <typename Paint>
void glowLike(const KernelIO& io, const BlurBoxes& boxes, QPointF offset, float strength, bool inner,
              Placement outerPlacement, bool knockout, const Paint& paint) {
    const AlphaBlur blur(io, boxes, offset);
    const AlphaBlur::Shifted shadow = blur.shifted(-offset);
    composeEffect(io, inner ? Placement::Atop : outerPlacement, knockout, [&](int x, int y, float) {
        const float b = shadow.at(x, y);
        return paint(clamp01(strength * (inner ? 1 - b : b)));
    });
}

} // namespace

void runGlow(const GlowFilter& f, const KernelIO& io) {
    const float alpha = alphaOf(f.alpha);
    glowLike(io, blurBoxes(f.blurX, f.blurY, f.quality), {}, strengthOf(f.strength), f.inner,
             Placement::Beneath, f.knockout, [&](float m) { return solidEffect(f.color, alpha * m); });
}

void runDropShadow(const DropShadowFilter& f, const KernelIO& io) {
    const float alpha = alphaOf(f.alpha);
    const BlurBoxes boxes = blurBoxes(f.blurX, f.blurY, f.quality);
    const QPointF offset = offsetOf(f.distance, f.angle);
    auto paint = [&](float m) { return solidEffect(f.color, alpha * m); };
    if (f.hideObject && !f.inner) {
        // The shadow alone, whole: the object neither shows nor cuts it.
        glowLike(io, boxes, offset, strengthOf(f.strength), false, Placement::Over, true, paint);
        return;
    }
    glowLike(io, boxes, offset, strengthOf(f.strength), f.inner, Placement::Beneath,
             f.knockout || f.hideObject, paint);
}

void runGradientGlow(const GradientGlowFilter& f, const KernelIO& io) {
    const GradientTable table = buildGradientTable(f.gradient);
    const bool inner = f.type == BevelType::Inner;
    const Placement outer = f.type == BevelType::Full ? Placement::Over : Placement::Beneath;
    glowLike(io, blurBoxes(f.blurX, f.blurY, f.quality), offsetOf(f.distance, f.angle),
             strengthOf(f.strength), inner, outer, f.knockout, [&](float m) {
                 const GradientEntry& e = table[static_cast<std::size_t>(std::lround(m * 255.0f))];
                 return Effect{e.r * e.a, e.g * e.a, e.b * e.a, e.a};
             });
}

} // namespace rt::filters
