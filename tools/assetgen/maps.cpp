#include "catalogue.h"
#include "noise.h"
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

constexpr int kSide = 512;
constexpr float kPi = 3.14159265f;

// A displacement in units of the largest encodable step: (dx, dy) in [-1, 1] each.
struct Shift {
    float dx = 0, dy = 0;
};

// The field as a picture, scaled so its strongest shift uses the full range: red and green are 128 + 127 ×
// the shift, blue 128, so that a difference with `base` (128 everywhere) moves a pixel by the shift; `x` to
// the right and `y` down are positive.
template <class F> QImage encode(F field) {
    std::vector<Shift> shifts(kSide * kSide);
    float peak = 1e-6f;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Pixel centres in a frame centred on the picture, radius 1 at the middle of each edge.
            const Shift s = field((x + 0.5f) / kSide * 2 - 1, (y + 0.5f) / kSide * 2 - 1);
            shifts[y * kSide + x] = s;
            peak = std::max({peak, std::abs(s.dx), std::abs(s.dy)});
        }
    }
    const auto channel = [peak](float d) { return (128 + std::lround(d / peak * 127)) / 255.0f; };
    return renderOpaque(kSide, kSide, [&](int x, int y) {
        const Shift s = shifts[y * kSide + x];
        return Rgb{channel(s.dx), channel(s.dy), 128 / 255.0f};
    });
}

// 1 in the middle, falling smoothly to exactly 0 before the border, so the border moves nothing.
float window(float px, float py) {
    const float r = std::sqrt(px * px + py * py);
    return 1 - smoothstep(0.55f, 0.92f, r);
}

float edgeWindow(float px, float py) {
    return smoothstep(0.97f, 0.8f, std::abs(px)) * smoothstep(0.97f, 0.8f, std::abs(py));
}

// A rotation about the centre strongest near it: the pixel at p takes the colour from p turned by the angle.
Shift twirl(float px, float py, float direction) {
    const float r = std::sqrt(px * px + py * py);
    const float angle = direction * 2.5f * std::pow(std::max(0.0f, 1 - r / 0.9f), 3.0f);
    const float c = std::cos(angle), s = std::sin(angle);
    const float tx = c * px - s * py, ty = s * px + c * py;
    return {tx - px, ty - py};
}

// A magnifying bulge: pixels take their colour from nearer the centre.
Shift sphere(float px, float py) {
    const float r = std::sqrt(px * px + py * py);
    if (r >= 0.9f) return {};
    const float k = std::sin(r / 0.9f * kPi);
    const float len = r > 1e-6f ? k / r : 0;
    return {-px * len, -py * len};
}

// Concentric waves travelling out from the centre, fading towards the border.
Shift ripple(float px, float py) {
    const float r = std::sqrt(px * px + py * py);
    if (r < 1e-6f) return {};
    const float wave = std::sin(r * 9 * kPi) * window(px, py) * smoothstep(0.0f, 0.15f, r);
    return {px / r * wave, py / r * wave};
}

// Square tiles: each pixel takes its colour from its tile's centre, like a wall of glass blocks.
Shift mosaic(float px, float py) {
    const float cells = 12; // tiles across the picture
    const float cx = (std::floor((px + 1) / 2 * cells) + 0.5f) / cells * 2 - 1;
    const float cy = (std::floor((py + 1) / 2 * cells) + 0.5f) / cells * 2 - 1;
    const float w = edgeWindow(px, py);
    return {(cx - px) * w, (cy - py) * w};
}

// Voronoi facets: each pixel takes its colour from its cell's seed point.
Shift crystallize(float px, float py) {
    const float cells = 14;
    const Cell c = worley((px + 1) / 2 * cells, (py + 1) / 2 * cells, 1 << 20, 77);
    const float sx = c.px / cells * 2 - 1, sy = c.py / cells * 2 - 1;
    const float w = edgeWindow(px, py);
    return {(sx - px) * w, (sy - py) * w};
}

// Rings that turn back and forth about the centre, like a stone dropped in a pond.
Shift zigzag(float px, float py) {
    const float r = std::sqrt(px * px + py * py);
    const float swing = std::sin(r * 7 * kPi) * window(px, py);
    return {-py * swing, px * swing};
}

} // namespace

void addDisplacementPictures(std::vector<Job>& jobs) {
    const auto add = [&](const char* name, unsigned checks, std::function<QImage()> make) {
        jobs.push_back(
            {{{QStringLiteral("assets/maps/%1.png").arg(QLatin1String(name)), kSide, kSide, checks}},
             [make] { return std::vector<QImage>{make()}; }});
    };
    const unsigned effect = Opaque | NeutralEdge;
    add("base", Opaque | Flat128, [] { return encode([](float, float) { return Shift{}; }); });
    add("twirl", effect, [] { return encode([](float x, float y) { return twirl(x, y, 1); }); });
    add("twirl2", effect, [] { return encode([](float x, float y) { return twirl(x, y, -1); }); });
    add("sphererized", effect, [] { return encode(sphere); });
    add("ripple", effect, [] { return encode(ripple); });
    add("Mosaic", effect, [] { return encode(mosaic); });
    add("crystallize", effect, [] { return encode(crystallize); });
    add("ZigZag", effect, [] { return encode(zigzag); });
}

} // namespace assetgen
