#include "runtime/display/FilterCompare.h"

#include <tuple>

namespace rt {

namespace {

auto fields(const BlurFilter& f) {
    return std::tie(f.blurX, f.blurY, f.quality);
}
auto fields(const ColorMatrixFilter& f) {
    return std::tie(f.matrix);
}
auto fields(const ConvolutionFilter& f) {
    return std::tie(f.matrixX, f.matrixY, f.matrix, f.divisor, f.bias, f.preserveAlpha, f.clamp, f.color,
                    f.alpha);
}
auto fields(const DisplacementMapFilter& f) {
    return std::tie(f.mapBitmap, f.mapPoint, f.componentX, f.componentY, f.scaleX, f.scaleY, f.mode, f.color,
                    f.alpha);
}
auto fields(const DropShadowFilter& f) {
    return std::tie(f.distance, f.angle, f.color, f.alpha, f.blurX, f.blurY, f.strength, f.quality, f.inner,
                    f.knockout, f.hideObject);
}
auto fields(const GlowFilter& f) {
    return std::tie(f.color, f.alpha, f.blurX, f.blurY, f.strength, f.quality, f.inner, f.knockout);
}
auto fields(const BevelFilter& f) {
    return std::tie(f.distance, f.angle, f.highlightColor, f.highlightAlpha, f.shadowColor, f.shadowAlpha,
                    f.blurX, f.blurY, f.strength, f.quality, f.type, f.knockout);
}
auto fields(const GradientBevelFilter& f) {
    return std::tie(f.distance, f.angle, f.gradient.colors, f.gradient.alphas, f.gradient.ratios, f.blurX,
                    f.blurY, f.strength, f.quality, f.type, f.knockout);
}
auto fields(const GradientGlowFilter& f) {
    return std::tie(f.distance, f.angle, f.gradient.colors, f.gradient.alphas, f.gradient.ratios, f.blurX,
                    f.blurY, f.strength, f.quality, f.type, f.knockout);
}

} // namespace

bool filterEquals(const Filter& a, const Filter& b) {
    if (a.value.index() != b.value.index()) return false;
    return std::visit(
        [&b](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            return fields(x) == fields(*b.as<T>());
        },
        a.value);
}

std::uint64_t filterInputGeneration(const Filter& f) {
    if (const auto* d = f.as<DisplacementMapFilter>(); d && d->mapBitmap)
        return d->mapBitmap->generation() * 2 + (d->mapBitmap->isDisposed() ? 1 : 0);
    return 0;
}

} // namespace rt
