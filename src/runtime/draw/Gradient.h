#pragma once

#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace rt {

enum class GradientType { Linear, Radial };
enum class SpreadMethod { Pad, Reflect, Repeat };

// One stop: a 24-bit RGB colour, an alpha 0..1 and a ratio 0..255 along the gradient.
struct GradientStop {
    std::uint32_t color = 0;
    double alpha = 1;
    double ratio = 0;
};

// The box a gradient is laid out in: a unit square turned by `rotation` (radians, clockwise on screen)
// about its centre, then stretched to width × height with its top-left corner at (tx, ty).
struct GradientBox {
    double width = 0;
    double height = 0;
    double rotation = 0;
    double tx = 0;
    double ty = 0;

    // Maps the unit square centred on the origin into the box; not invertible for a zero-size box.
    QTransform matrix() const;
    bool isDegenerate() const;
};

// 256 premultiplied ARGB32 colours; equal ratios give a hard edge, the end stops hold beyond the ends.
class GradientTable {
public:
    // Stops are sorted stably by ratio; alphas are clamped to 0..1 and ratios to 0..255.
    static GradientTable build(std::span<const GradientStop> stops);

    std::uint32_t at(int index) const { return entries_[static_cast<std::size_t>(index & 255)]; }
    const std::array<std::uint32_t, 256>& entries() const { return entries_; }

private:
    std::array<std::uint32_t, 256> entries_{};
};

// Position 0..1 along the gradient (ratio / 255) after the spread is applied to any real t.
inline double applySpread(double t, SpreadMethod spread) {
    if (!std::isfinite(t)) return 0;
    switch (spread) {
    case SpreadMethod::Pad:
        return std::clamp(t, 0.0, 1.0);
    case SpreadMethod::Repeat:
        return t - std::floor(t);
    case SpreadMethod::Reflect: {
        const double a = std::abs(t);
        const double m = a - 2.0 * std::floor(a * 0.5); // exactly fmod(a, 2), at a fraction of its cost
        return m > 1.0 ? 2.0 - m : m;
    }
    }
    return 0;
}

// Table index for a spread position 0..1.
inline int gradientIndex(double t) {
    const int i = static_cast<int>(t * 255.0 + 0.5);
    return i < 0 ? 0 : (i > 255 ? 255 : i);
}

// Table index of a linear or radial gradient at (x, y), where `toUnit` takes that point's space to the
// unit square centred on the origin. Painting gives a pixel the colour at its centre.
inline int linearGradientIndex(const QTransform& toUnit, SpreadMethod spread, double x, double y) {
    const double u = toUnit.m11() * x + toUnit.m21() * y + toUnit.dx();
    return gradientIndex(applySpread(u + 0.5, spread));
}
inline int radialGradientIndex(const QTransform& toUnit, SpreadMethod spread, double x, double y) {
    const double u = toUnit.m11() * x + toUnit.m21() * y + toUnit.dx();
    const double v = toUnit.m12() * x + toUnit.m22() * y + toUnit.dy();
    return gradientIndex(applySpread(2.0 * std::sqrt(u * u + v * v), spread));
}

// A gradient ready to evaluate at points of the space its box is given in.
class GradientPaint {
public:
    GradientPaint(GradientType type, std::span<const GradientStop> stops, const GradientBox& box,
                  SpreadMethod spread);

    // Premultiplied colour at a point of the box's space.
    std::uint32_t colorAt(double x, double y) const;
    const GradientTable& table() const { return table_; }
    GradientType type() const { return type_; }
    SpreadMethod spread() const { return spread_; }
    // Box space → the unit square centred on the origin; meaningless when degenerate.
    const QTransform& toUnit() const { return toUnit_; }
    // A zero-size box paints the ratio-0 colour everywhere.
    bool isDegenerate() const { return degenerate_; }

    // The table index at (px, py) of a space that `toUnit` maps onto the unit square, as every fill
    // evaluates it.
    int indexAt(const QTransform& toUnit, double px, double py) const {
        if (degenerate_) return 0;
        return type_ == GradientType::Linear ? linearGradientIndex(toUnit, spread_, px, py)
                                             : radialGradientIndex(toUnit, spread_, px, py);
    }
    // indexAt of the pixel centres (x0 + i + 0.5, py) for i < count, written to out.
    void rowIndices(const QTransform& toUnit, int x0, double py, int count, std::uint8_t* out) const;

private:
    GradientType type_;
    SpreadMethod spread_;
    GradientTable table_;
    QTransform toUnit_; // box space → unit square centred on the origin
    bool degenerate_ = false;
};

} // namespace rt
