/*
 * Renders glow, drop shadow and gradient glow through one routine, glowLike. It blurs the source
 * alpha, shifts and scales it into a 0..1 mask, and lets a paint turn that mask into colour, which
 * composeEffect merges with the source band by band. The three entry points differ in offset,
 * paint, placement and knockout.
 */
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
    composeEffect(io, inner ? Placement::Atop : outerPlacement, knockout, AlphaBlur(io, boxes, offset),
                  [&](const AlphaBlur& blur) {
                      // Sampling at p - offset moves the shadow by +offset. The shifted view is
                      // taken anew for each band, after that band has been blurred.
                      return [&, shadow = blur.shifted(-offset)](int x, int y) LUMIVEX_LAMBDA {
                          const Lanes b = shadow.atLanes(x, y);
                          // With strength 2 and a blurred alpha of 0.3, the outer mask is 0.6,
                          // while the inner one is 2 * 0.7 = 1.4, clamped to 1.
                          return paint(clampLanes(strength * (inner ? 1.0f - b : b), 0.0f, 1.0f));
                      };
                  });
}

} // namespace

void runGlow(const GlowFilter& f, const KernelIO& io) {
    const float alpha = alphaOf(f.alpha);
    glowLike(io, blurBoxes(f.blurX, f.blurY, f.quality), {}, strengthOf(f.strength), f.inner,
             Placement::Beneath, f.knockout, SolidPaint(f.color, alpha));
}

void runDropShadow(const DropShadowFilter& f, const KernelIO& io) {
    const float alpha = alphaOf(f.alpha);
    const BlurBoxes boxes = blurBoxes(f.blurX, f.blurY, f.quality);
    const QPointF offset = offsetOf(f.distance, f.angle);
    const SolidPaint paint(f.color, alpha);
    if (f.hideObject && !f.inner) {
        // The shadow alone, whole: the object neither shows nor cuts it.
        glowLike(io, boxes, offset, strengthOf(f.strength), false, Placement::Over, true, paint);
        return;
    }
    // Hiding the object of an inner shadow amounts to a knockout: the source's colour goes, but
    // its alpha still masks the shadow.
    glowLike(io, boxes, offset, strengthOf(f.strength), f.inner, Placement::Beneath,
             f.knockout || f.hideObject, paint);
}

void runGradientGlow(const GradientGlowFilter& f, const KernelIO& io) {
    const GradientPaint paint(buildGradientTable(f.gradient));
    const bool inner = f.type == BevelType::Inner;
    const Placement outer = f.type == BevelType::Full ? Placement::Over : Placement::Beneath;
    glowLike(io, blurBoxes(f.blurX, f.blurY, f.quality), offsetOf(f.distance, f.angle),
             strengthOf(f.strength), inner, outer, f.knockout, [&](Lanes m) LUMIVEX_LAMBDA {
                 // The mask is already within 0..1, so the truncated index stays in the 0..255 the
                 // paint requires: 0.5 gives 128 and 1 gives 255.
                 return paint(__builtin_convertvector(m * 255.0f + 0.5f, LanesI));
             });
}

} // namespace rt::filters
