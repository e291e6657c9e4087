/*
 * Works out which pixels a filter can reach, so that callers can size and clip buffers before any
 * kernel runs. Blur settings become box widths and a per-side growth, and distance with angle
 * becomes a pixel offset. filterWriteRect and filterReadRect then combine these for each filter
 * kind, the first going from source to output and the second from output back to source.
 * Parameters are made finite and clamped before they are cast to int, and fractions round outward,
 * so the rectangles err on the large side.
 */
#include "runtime/filters/FilterGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace rt {
namespace filters {
namespace {

// Keeps a filter's growth, and so the layers it makes, inside sizes that can be allocated.
constexpr double kMaxDistance = 4096;

// Widths up to 1 count as no blur, and larger ones are capped at 255. NaN has to be replaced
// first: it would pass both the comparison and std::min, and then reach the int casts in
// blurBoxes.
double boxWidth(double b) {
    b = finiteOr(b, 0);
    return b <= 1 ? 0.0 : std::min(b, 255.0);
}

} // namespace

double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

BlurBoxes blurBoxes(double blurX, double blurY, int quality) {
    BlurBoxes s;
    s.widthX = boxWidth(blurX);
    s.widthY = boxWidth(blurY);
    s.passes = std::clamp(quality, 1, 3);
    // Each pass spreads by half its box, so three passes of width 4 grow 3 * 4 / 2 = 6 pixels, and
    // one pass of width 5 grows 2.5, rounded up to 3.
    s.growX = static_cast<int>(std::ceil(s.passes * s.widthX / 2));
    s.growY = static_cast<int>(std::ceil(s.passes * s.widthY / 2));
    return s;
}

QPointF offsetOf(double distance, double angleDegrees) {
    // A negative distance is kept and points the opposite way.
    const double d = std::clamp(finiteOr(distance, 0), -kMaxDistance, kMaxDistance);
    const double a = finiteOr(angleDegrees, 0) * std::numbers::pi / 180.0;
    const double x = d * std::cos(a);
    const double y = d * std::sin(a);
    // Snap values that are whole up to rounding noise, so 0° and 90° stay on the pixel grid.
    auto snap = [](double v) { return std::fabs(v - std::round(v)) < 1e-9 ? std::round(v) : v; };
    return {snap(x), snap(y)};
}

QRect translatedOutward(QRect r, QPointF offset) {
    const int left = static_cast<int>(std::floor(r.left() + offset.x()));
    const int top = static_cast<int>(std::floor(r.top() + offset.y()));
    // Left plus width is the edge just past the last pixel, while QRect stores the last pixel
    // itself, hence the - 1 below. Columns 0..9 moved by 2.83 span 2.83..12.83, which gives
    // columns 2..12.
    const int right = static_cast<int>(std::ceil(r.left() + r.width() + offset.x()));
    const int bottom = static_cast<int>(std::ceil(r.top() + r.height() + offset.y()));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace filters

namespace {

using namespace filters;

QRect grown(QRect r, int gx, int gy) {
    return r.adjusted(-gx, -gy, gx, gy);
}

QRect grown(QRect r, const BlurBoxes& s) {
    return grown(r, s.growX, s.growY);
}

// Where an outer mask of `r`, blurred and shifted by `offset`, can be non-zero, together with `r`.
QRect shiftedGlowRect(QRect r, const BlurBoxes& s, QPointF offset) {
    return r.united(translatedOutward(grown(r, s), offset));
}

// Grows by the size of the offset on both sides, whatever its sign, so the result covers a shift
// by the offset and one by its opposite. An offset of (-2.83, 2.83) adds 3 pixels to every side.
QRect bevelRect(QRect r, const BlurBoxes& s, QPointF offset) {
    return grown(grown(r, s), static_cast<int>(std::ceil(std::fabs(offset.x()))),
                 static_cast<int>(std::ceil(std::fabs(offset.y()))));
}

// Half the scale in either direction plus one pixel of margin: a scale of 10 reaches 6 pixels, and
// a scale of 0 still reaches 1.
int displacementReach(double scale) {
    return static_cast<int>(std::ceil(std::fabs(std::clamp(finiteOr(scale, 0), -65536.0, 65536.0)) / 2)) + 1;
}

} // namespace

QRect filterWriteRect(const Filter& filter, QRect rect) {
    // Growing an empty rectangle would turn it into a real one, so it is returned untouched.
    if (rect.isEmpty()) return rect;
    return std::visit(
        [&](const auto& f) -> QRect {
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, BlurFilter>) {
                return grown(rect, blurBoxes(f.blurX, f.blurY, f.quality));
            } else if constexpr (std::is_same_v<T, DropShadowFilter>) {
                // Inner effects are masked by the source's own alpha, so they add nothing outside
                // the rectangle.
                if (f.inner) return rect;
                return shiftedGlowRect(rect, blurBoxes(f.blurX, f.blurY, f.quality),
                                       offsetOf(f.distance, f.angle));
            } else if constexpr (std::is_same_v<T, GlowFilter>) {
                return f.inner ? rect : grown(rect, blurBoxes(f.blurX, f.blurY, f.quality));
            } else if constexpr (std::is_same_v<T, BevelFilter> || std::is_same_v<T, GradientBevelFilter>) {
                if (f.type == BevelType::Inner) return rect;
                return bevelRect(rect, blurBoxes(f.blurX, f.blurY, f.quality), offsetOf(f.distance, f.angle));
            } else if constexpr (std::is_same_v<T, GradientGlowFilter>) {
                if (f.type == BevelType::Inner) return rect;
                return shiftedGlowRect(rect, blurBoxes(f.blurX, f.blurY, f.quality),
                                       offsetOf(f.distance, f.angle));
            } else if constexpr (std::is_same_v<T, ColorMatrixFilter> ||
                                 std::is_same_v<T, ConvolutionFilter> ||
                                 std::is_same_v<T, DisplacementMapFilter>) {
                return rect; // they write where they read
            } else {
                static_assert(kFilterKindMissing<T>, "every filter kind needs its written rectangle");
            }
        },
        filter.value);
}

QRect filterReadRect(const Filter& filter, QRect rect) {
    if (rect.isEmpty()) return rect;
    return std::visit(
        [&](const auto& f) -> QRect {
            using T = std::decay_t<decltype(f)>;
            // Unlike the written rectangle, this one ignores `inner`: an inner glow stays inside
            // the shape, but its blurred mask still depends on the pixels around it.
            if constexpr (std::is_same_v<T, BlurFilter> || std::is_same_v<T, GlowFilter>) {
                return grown(rect, blurBoxes(f.blurX, f.blurY, f.quality));
            } else if constexpr (std::is_same_v<T, DropShadowFilter> ||
                                 std::is_same_v<T, GradientGlowFilter>) {
                const BlurBoxes s = blurBoxes(f.blurX, f.blurY, f.quality);
                const QPointF off = offsetOf(f.distance, f.angle);
                // The offset is negated because output pixel p takes its mask from around p -
                // offset. The union keeps the source pixels under `rect`, which are composited
                // with the effect.
                return rect.united(translatedOutward(grown(rect, s), -off));
            } else if constexpr (std::is_same_v<T, BevelFilter> || std::is_same_v<T, GradientBevelFilter>) {
                return bevelRect(rect, blurBoxes(f.blurX, f.blurY, f.quality), offsetOf(f.distance, f.angle));
            } else if constexpr (std::is_same_v<T, ConvolutionFilter>) {
                // Half the matrix on each side: 3 columns need 1 more pixel left and right, and
                // the cap of 15 needs 7.
                return grown(rect, std::clamp(f.matrixX, 1, 15) / 2, std::clamp(f.matrixY, 1, 15) / 2);
            } else if constexpr (std::is_same_v<T, DisplacementMapFilter>) {
                return grown(rect, displacementReach(f.scaleX), displacementReach(f.scaleY));
            } else if constexpr (std::is_same_v<T, ColorMatrixFilter>) {
                return rect;
            } else {
                static_assert(kFilterKindMissing<T>, "every filter kind needs its read rectangle");
            }
        },
        filter.value);
}

QRect PixelBuffer::generateFilterRect(QRect sourceRect, const Filter& filter) {
    return filterWriteRect(filter, sourceRect);
}

} // namespace rt
