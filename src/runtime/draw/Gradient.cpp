/*
 * Turns gradient descriptions into 256-entry colour tables and looks colours up in them. A
 * GradientPaint builds its table and inverts its box's matrix once, so colorAt only has to map the
 * point into the unit square, turn it into a position along the gradient, apply the spread and
 * read the table. A box whose matrix cannot be inverted makes the paint degenerate, and colorAt
 * then answers with entry 0 everywhere.
 */
#include "runtime/draw/Gradient.h"

#include <algorithm>
#include <cmath>

namespace rt {

QTransform GradientBox::matrix() const {
    const double c = std::cos(rotation), s = std::sin(rotation);
    // (u, v) → (tx + a/2 + a(u·cos − v·sin), ty + b/2 + b(u·sin + v·cos))
    return QTransform(width * c, height * s, -width * s, height * c, tx + width / 2, ty + height / 2);
}

bool GradientBox::isDegenerate() const {
    // The determinant of matrix() is width × height, so a size close to zero on either axis leaves
    // nothing usable to invert.
    return !(std::abs(width) > 1e-9 && std::abs(height) > 1e-9) || !std::isfinite(width) ||
           !std::isfinite(height) || !std::isfinite(rotation) || !std::isfinite(tx) || !std::isfinite(ty);
}

namespace {

// Colours come in as 0..255 and alpha as 0..1, so r * a is already on the 0..255 scale: r = 200 at
// a = 0.5 gives 100 with an alpha byte of 128.
std::uint32_t premultipliedOf(double r, double g, double b, double a) {
    const auto q = [](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    const std::uint32_t A = q(a * 255.0);
    return (A << 24) | (q(r * a) << 16) | (q(g * a) << 8) | q(b * a);
}

} // namespace

GradientTable GradientTable::build(std::span<const GradientStop> input) {
    GradientTable table;
    if (input.empty()) return table; // transparent
    std::vector<GradientStop> stops(input.begin(), input.end());
    for (auto& s : stops) {
        s.alpha = std::isnan(s.alpha) ? 0.0 : std::clamp(s.alpha, 0.0, 1.0);
        s.ratio = std::isnan(s.ratio) ? 0.0 : std::clamp(s.ratio, 0.0, 255.0);
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.ratio < b.ratio; });
    const auto channel = [](std::uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xFF); };
    for (int i = 0; i < 256; ++i) {
        // The segment is the last pair whose start lies at or before i: the later of equal ratios wins,
        // which makes the hard edge.
        std::size_t hi = 0;
        while (hi < stops.size() && stops[hi].ratio <= i)
            ++hi;
        const GradientStop* a;
        const GradientStop* b;
        double f = 0;
        if (hi == 0) {
            a = b = &stops.front();
        } else if (hi == stops.size()) {
            a = b = &stops.back();
        } else {
            a = &stops[hi - 1];
            b = &stops[hi];
            // Here a->ratio <= i < b->ratio, so the divisor is above zero even when other stops
            // coincide. Between ratios 0 and 100, i = 25 gives f = 0.25.
            f = (i - a->ratio) / (b->ratio - a->ratio);
        }
        const auto mix = [f](double x, double y) { return x + (y - x) * f; };
        table.entries_[static_cast<std::size_t>(i)] =
            premultipliedOf(mix(channel(a->color, 16), channel(b->color, 16)),
                            mix(channel(a->color, 8), channel(b->color, 8)),
                            mix(channel(a->color, 0), channel(b->color, 0)), mix(a->alpha, b->alpha));
    }
    return table;
}

GradientPaint::GradientPaint(GradientType type, std::span<const GradientStop> stops, const GradientBox& box,
                             SpreadMethod spread)
    : type_(type), spread_(spread), table_(GradientTable::build(stops)) {
    bool invertible = false;
    if (!box.isDegenerate()) toUnit_ = box.matrix().inverted(&invertible);
    degenerate_ = !invertible;
}

std::uint32_t GradientPaint::colorAt(double x, double y) const {
    if (degenerate_) return table_.at(0);
    const QPointF u = toUnit_.map(QPointF(x, y));
    // The unit square runs from -0.5 to 0.5, so linear adds a half to start at 0 on its left edge,
    // and radial doubles the distance to reach 1 where the circle touches the edges.
    const double t = type_ == GradientType::Linear ? u.x() + 0.5 : 2.0 * std::hypot(u.x(), u.y());
    return table_.at(gradientIndex(applySpread(t, spread_)));
}

} // namespace rt
