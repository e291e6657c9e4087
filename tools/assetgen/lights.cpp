/*
 * Renders the app's light overlays and a thumbnail of each. Most pictures start as a LightField,
 * to which small functions of position add glows, rings, discs or noise; picture() then turns the
 * sum into an opaque image. The rainbow skips the field because it needs alpha. Scattered points
 * and noise take fixed seeds, so changing a seed changes the picture. addLights() queues one job
 * per table entry, and the entry's index sets the file number.
 */
#include "catalogue.h"
#include "noise.h"
#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace assetgen {

namespace {

constexpr int kSide = 800;
constexpr int kThumb = 128;
constexpr float kPi = 3.14159265f;

// Light added up in linear amounts, then mapped to 0..1 with a soft shoulder so bright cores never clip hard.
class LightField {
public:
    LightField() : px_(kSide * kSide) {}

    // f(u, v) in picture units (0..1 across) returns the light added at that point.
    template <class F> void add(F f) {
        // The half-pixel offset samples pixel centres: column 0 lies at 0.000625 and column 799 at
        // 0.999375, so the grid is symmetric about 0.5.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                px_[y * kSide + x] = px_[y * kSide + x] + f((x + 0.5f) / kSide, (y + 0.5f) / kSide);
    }

    // As `add`, for light that is negligible farther than `reach` from (cx, cy).
    template <class F> void addNear(float cx, float cy, float reach, F f) {
        // Limits the work to a square around the point, clipped to the picture. With cx 0.5 and
        // reach 0.09 that is roughly columns 328 to 472. Light beyond the square is cut off, so a
        // reach that is too small would show as a hard edge.
        const int x0 = std::max(0, int((cx - reach) * kSide)),
                  x1 = std::min(kSide, int((cx + reach) * kSide) + 1);
        const int y0 = std::max(0, int((cy - reach) * kSide)),
                  y1 = std::min(kSide, int((cy + reach) * kSide) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                px_[y * kSide + x] = px_[y * kSide + x] + f((x + 0.5f) / kSide, (y + 0.5f) / kSide);
    }

    QImage picture(float exposure = 1.0f) const {
        return renderOpaque(kSide, kSide, [&](int x, int y) {
            const Rgb c = px_[y * kSide + x];
            // An amount of 1 maps to 0.63 and 3 to 0.95, so brighter light still gains a little.
            // Negative sums count as black.
            const auto tone = [exposure](float v) { return 1 - std::exp(-std::max(0.0f, v) * exposure); };
            return Rgb{tone(c.r), tone(c.g), tone(c.b)};
        });
    }

private:
    std::vector<Rgb> px_;
};

float dist(float u, float v, float cx, float cy) {
    return std::hypot(u - cx, v - cy);
}

// Turns a position on the colour wheel into a full-strength colour: 0 is red, 1/3 green, 2/3 blue.
// Whole turns are dropped first, so 1.25 equals 0.25.
Rgb hue(float h) {
    h = h - std::floor(h);
    const auto ch = [h](float o) { return clamp01(std::abs(std::fmod(h * 6 + o, 6.0f) - 3) - 1); };
    return {ch(0), ch(4), ch(2)};
}

auto glow(float cx, float cy, float radius, Rgb colour) {
    return [=](float u, float v) {
        const float d = dist(u, v, cx, cy) / radius;
        // Half strength at half the radius and still a fifth at the full radius. The tail is long,
        // so this goes through add(), since addNear() would cut it off visibly.
        return colour * (1 / (1 + d * d * 4));
    };
}

auto core(float cx, float cy, float radius, Rgb colour) {
    return [=](float u, float v) {
        const float d = dist(u, v, cx, cy) / radius;
        // Falls much faster than glow(): 0.37 at the radius and under 0.02 at twice the radius.
        return colour * std::exp(-d * d);
    };
}

auto bokehDisc(float cx, float cy, float radius, Rgb colour, int sides = 0) {
    return [=](float u, float v) {
        float d = dist(u, v, cx, cy);
        // Stretches the distance so that a line of equal distance becomes a polygon. Corners keep
        // their distance and side middles are divided by cos(seg / 2), so the shape fits inside
        // the circle of `radius`.
        if (sides > 0) {
            const float a = std::atan2(v - cy, u - cx);
            const float seg = 2 * kPi / sides;
            // atan2 can be negative, and fmod would keep the sign. Adding 8 pi makes the angle
            // positive and is a whole number of segments for any side count, so the corners stay
            // where they are.
            const float local = std::fmod(a + 8 * kPi, seg) - seg / 2;
            d *= std::cos(local) / std::cos(seg / 2);
        }
        // The bounds run from large to small, so `edge` is 1 inside and drops to 0 at the radius.
        // `rim` rises towards the border, which leaves the middle at 0.55 and the outer band close
        // to full strength.
        const float edge = smoothstep(radius, radius * 0.9f, d);
        const float rim = smoothstep(radius * 0.7f, radius * 0.95f, d) * edge;
        return colour * (edge * 0.55f + rim * 0.45f);
    };
}

auto ring(float cx, float cy, float radius, float width, Rgb colour) {
    return [=](float u, float v) {
        // Distance from the circle's line in units of `width`; light falls to 0.37 one width
        // inside or outside it.
        const float d = (dist(u, v, cx, cy) - radius) / width;
        return colour * std::exp(-d * d);
    };
}

auto spikes(float cx, float cy, int count, float length, float sharpness, Rgb colour, float phase = 0) {
    return [=](float u, float v) {
        const float d = dist(u, v, cx, cy);
        const float a = std::atan2(v - cy, u - cx);
        // |cos| peaks `count` times per turn, hence the division by 2. A higher sharpness narrows
        // the beams, and `phase` turns them by phase * 2 / count radians.
        const float beam = std::pow(std::abs(std::cos(a * count / 2 + phase)), sharpness);
        return colour * (beam * std::exp(-d / length));
    };
}

auto streak(float cy, float height, float length, Rgb colour, float cx = 0.5f) {
    return [=](float u, float v) {
        const float dy = (v - cy) / height;
        // Thin across and long along: the light falls as a bell curve vertically but only
        // exponentially to both sides of cx.
        return colour * (std::exp(-dy * dy) * std::exp(-std::abs(u - cx) / length));
    };
}

// `count` points scattered within `radius` of the centre, the same on every run.
template <class F>
void scatter(LightField& field, int count, float radius, float reach, std::uint32_t seed, F make) {
    for (int i = 0; i < count; ++i) {
        const float a = hash01(i, 1, seed) * 2 * kPi;
        // The square root spreads points evenly over the disc's area; a plain fraction would crowd
        // them at the centre. A hash of 0.25 gives half the radius.
        const float r = std::sqrt(hash01(i, 2, seed)) * radius;
        const float cx = 0.5f + std::cos(a) * r, cy = 0.5f + std::sin(a) * r;
        // The second hash argument separates the random values of one point: 1 and 2 place it, 3
        // and 4 go to `make` for size and colour.
        field.addNear(cx, cy, reach, make(cx, cy, hash01(i, 3, seed), hash01(i, 4, seed)));
    }
}

// Leak from one side: `edge` gives the distance (0..1) from the bright side of the frame.
template <class E> auto leak(E edge, float reach, Rgb inner, Rgb outer, std::uint32_t seed) {
    return [=](float u, float v) {
        const float d = edge(u, v);
        // Noise stretches or shortens the reach from place to place, so the leak's border looks
        // uneven instead of straight.
        const float wobble = 0.6f + 0.8f * fbm(u * 3, v * 3, 1024, 4, seed);
        const float k = std::exp(-d / (reach * wobble));
        // Squaring k moves the colour to `outer` sooner than the light fades: at k = 0.5 only a
        // quarter of `inner` is left.
        return mix(outer, inner, k * k) * (k * 1.6f);
    };
}

QImage lensFlare() {
    LightField f;
    f.add(core(0.38f, 0.38f, 0.05f, hex(0xFFF4E0) * 3.0f));
    f.add(glow(0.38f, 0.38f, 0.12f, hex(0xFFB060) * 0.6f));
    f.add(spikes(0.38f, 0.38f, 8, 0.08f, 60, hex(0xFFE8C8) * 0.8f));
    const std::array<float, 5> at = {0.15f, 0.3f, 0.45f, 0.62f, 0.8f};
    const std::array<Rgb, 5> tint = {hex(0x60A0FF), hex(0x80FF90), hex(0xFF80C0), hex(0xFFD060),
                                     hex(0x80E0FF)};
    for (int i = 0; i < 5; ++i) {
        const float t = at[i];
        // Places the ghosts on the diagonal through the source, from about 0.46 for t = 0.15 to
        // about 0.80 for t = 0.8.
        const float cx = 0.38f + (0.62f - 0.38f) * t * 2.2f, cy = cx;
        f.add(bokehDisc(cx, cy, 0.02f + 0.025f * (i % 3), tint[i] * 0.35f, 6));
    }
    f.add(ring(0.5f, 0.5f, 0.22f, 0.01f, hex(0x6080FF) * 0.15f));
    return f.picture();
}

QImage leakLeft() {
    LightField f;
    f.add(leak([](float u, float) { return u; }, 0.28f, hex(0xFFD27A), hex(0xFF4A1A), 201));
    return f.picture();
}

QImage leakCorner() {
    LightField f;
    // The distance is zero at the top right corner; the factor 0.8 lets the light reach a quarter
    // farther.
    f.add(leak([](float u, float v) { return std::hypot(1 - u, v) * 0.8f; }, 0.3f, hex(0xFFE08A),
               hex(0xE0208A), 301));
    return f.picture();
}

QImage bokehColour() {
    LightField f;
    // Discs are at most 0.08 in radius, below the reach of 0.09, so none is cut. With centres up
    // to 0.34 from the middle, light ends at 0.42 and stays off the frame's border.
    scatter(f, 36, 0.34f, 0.09f, 401, [](float cx, float cy, float a, float b) {
        return bokehDisc(cx, cy, 0.03f + 0.05f * a, hue(b) * 0.5f + hex(0xFFFFFF) * 0.15f);
    });
    return f.picture();
}

// On transparency and drawn with NORMAL: a soft rainbow arc whose alpha carries its strength.
QImage rainbow() {
    return renderAlpha(kSide, kSide, [](int x, int y, float& alpha) {
        const float u = (x + 0.5f) / kSide, v = (y + 0.5f) / kSide;
        // The arc's centre lies just below the picture, so only the upper part of the circle
        // shows.
        const float d = dist(u, v, 0.5f, 1.05f);
        const float t = (d - 0.55f) / 0.14f; // 0 inside edge .. 1 outside edge
        const float band = smoothstep(0.0f, 0.15f, t) * smoothstep(1.0f, 0.85f, t);
        const float ends = smoothstep(0.98f, 0.7f, v);
        // The arc would run into the left and right sides, so alpha fades there too; `ends` does
        // the same at the bottom. The border must end up at alpha 0 for the ClearEdge check.
        alpha = band * ends * 0.6f * smoothstep(0.0f, 0.06f, u) * smoothstep(1.0f, 0.94f, u);
        // The hue goes from violet at the inner edge to red at the outer one; the clamp stops it
        // from running on around the wheel.
        return hue(0.8f * (1 - clamp01(t)));
    });
}

QImage godRays() {
    LightField f;
    f.add([](float u, float v) {
        // Angles are measured from a point above the picture, and the noise depends on the angle
        // alone, so brightness stays constant along a ray apart from the falloff. The cube below
        // darkens weak rays and leaves clear gaps.
        const float a = std::atan2(v + 0.25f, u - 0.5f);
        const float rays = std::pow(fbm(a * 12, 0.5f, 1024, 3, 601), 3.0f) * 2.5f;
        const float fall = std::exp(-dist(u, v, 0.5f, -0.25f) * 1.6f);
        return hex(0xFFF0C8) * (rays * fall * 1.4f);
    });
    f.add(glow(0.5f, 0.0f, 0.25f, hex(0xFFE0A0) * 0.5f));
    return f.picture();
}

QImage leakBottom() {
    LightField f;
    f.add(leak([](float, float v) { return 1 - v; }, 0.25f, hex(0xA0FFF0), hex(0x0090B0), 701));
    return f.picture();
}

QImage leakSides() {
    LightField f;
    f.add(leak([](float u, float) { return u; }, 0.2f, hex(0xFFC060), hex(0xFF6010), 801));
    f.add(leak([](float u, float) { return 1 - u; }, 0.2f, hex(0xFF90B0), hex(0xD01050), 802));
    return f.picture();
}

QImage sunsetWash() {
    LightField f;
    f.add([](float u, float v) {
        // Runs diagonally from the top left to the bottom right; the noise shifts the position
        // along the ramp, so colour borders wave. The clamp keeps it within the ramp's stops.
        const float t = clamp01((u + v) / 2 + (fbm(u * 2, v * 2, 1024, 3, 901) - 0.5f) * 0.3f);
        return ramp({{0, hex(0x6020A0)}, {0.5f, hex(0xE04060)}, {1, hex(0xFFA030)}}, t) * 0.55f;
    });
    return f.picture();
}

QImage anamorphic() {
    LightField f;
    // A thin bright streak over a wider, fainter one gives the line a soft edge.
    f.add(streak(0.5f, 0.006f, 0.35f, hex(0x70A8FF) * 1.6f));
    f.add(streak(0.5f, 0.03f, 0.2f, hex(0x3060FF) * 0.4f));
    f.add(core(0.5f, 0.5f, 0.03f, hex(0xE0F0FF) * 3.0f));
    f.add(glow(0.5f, 0.5f, 0.08f, hex(0x4070FF) * 0.5f));
    return f.picture();
}

QImage starburst() {
    LightField f;
    f.add(core(0.5f, 0.5f, 0.04f, hex(0xFFFFF0) * 3.0f));
    f.add(spikes(0.5f, 0.5f, 12, 0.12f, 90, hex(0xFFF0D0) * 1.2f));
    // A shorter, blunter and dimmer set of beams, turned by 2.5 degrees, fills in around the long
    // ones.
    f.add(spikes(0.5f, 0.5f, 12, 0.05f, 20, hex(0xFFD090) * 0.5f, kPi / 12));
    f.add(glow(0.5f, 0.5f, 0.1f, hex(0xFFC070) * 0.4f));
    return f.picture();
}

QImage warmOrb() {
    LightField f;
    f.add(glow(0.5f, 0.5f, 0.18f, hex(0xFF9030) * 1.1f));
    f.add(core(0.5f, 0.5f, 0.1f, hex(0xFFE0A0) * 1.2f));
    return f.picture();
}

QImage goldenHexagons() {
    LightField f;
    scatter(f, 28, 0.33f, 0.09f, 1301, [](float cx, float cy, float a, float b) {
        return bokehDisc(cx, cy, 0.035f + 0.045f * a, mix(hex(0xFFC040), hex(0xFF8020), b) * 0.55f, 6);
    });
    return f.picture();
}

QImage haloRing() {
    LightField f;
    f.add(ring(0.5f, 0.5f, 0.26f, 0.012f, hex(0xE0F0FF) * 0.9f));
    // A red ring just outside the main one and a blue one just inside give it coloured fringes.
    f.add(ring(0.5f, 0.5f, 0.28f, 0.01f, hex(0xFF80A0) * 0.3f));
    f.add(ring(0.5f, 0.5f, 0.24f, 0.01f, hex(0x60A0FF) * 0.3f));
    f.add(core(0.5f, 0.5f, 0.05f, hex(0xFFFFFF) * 1.5f));
    return f.picture();
}

QImage pinkSparkle() {
    LightField f;
    f.add(glow(0.5f, 0.5f, 0.2f, hex(0xE040C0) * 0.7f));
    scatter(f, 24, 0.33f, 0.12f, 1501, [](float cx, float cy, float a, float) {
        const float s = 0.5f + a;
        return [=](float u, float v) {
            const float dx = std::abs(u - cx), dy = std::abs(v - cy);
            // Two crossed lines, each fading ten times faster across than along. For s = 1 an arm
            // falls to 0.37 after 0.025 of the width but is only about two pixels thick.
            const float star = std::exp(-dx * 400 / s) * std::exp(-dy * 40 / s) +
                               std::exp(-dy * 400 / s) * std::exp(-dx * 40 / s);
            return hex(0xFFD0F0) * (star * 0.9f);
        };
    });
    return f.picture();
}

QImage sparkleField() {
    LightField f;
    scatter(f, 70, 0.36f, 0.1f, 1601, [](float cx, float cy, float a, float b) {
        // Squaring favours small sparkles: a = 0.5 gives 0.55, where a plain sum would give 0.8.
        const float s = 0.3f + a * a;
        const Rgb c = mix(hex(0xFFFFFF), hex(0xFFC860), b);
        return [=](float u, float v) {
            const float dx = std::abs(u - cx), dy = std::abs(v - cy);
            const float cross = std::exp(-dx * 600 / s) * std::exp(-dy * 60 / s) +
                                std::exp(-dy * 600 / s) * std::exp(-dx * 60 / s);
            const float d = std::hypot(dx, dy);
            return c * (cross * 0.8f + std::exp(-d * 300 / s) * 1.2f);
        };
    });
    return f.picture();
}

QImage aurora() {
    LightField f;
    f.add([](float u, float v) {
        // The noise's second coordinate is fixed, so the band's centre depends on u alone and
        // forms one wandering line.
        const float centre = 0.5f + (fbm(u * 2, 0.3f, 1024, 3, 1701) - 0.5f) * 0.3f;
        const float band = std::exp(-std::pow((v - centre) / 0.12f, 2.0f));
        // Noise that changes twenty times faster across than down makes upright stripes, never
        // darker than half strength for non-negative noise.
        const float curtains = 0.5f + 0.5f * fbm(u * 40, v * 2, 1024, 2, 1702);
        const Rgb c = mix(hex(0x20FF90), hex(0x30A0FF), smoothstep(centre - 0.1f, centre + 0.15f, v));
        return c * (band * curtains * 1.2f);
    });
    return f.picture();
}

QImage spotlight() {
    LightField f;
    f.add([](float u, float v) {
        // The cone widens from 0.06 at the top to 0.36 at the bottom, and the smoothstep below
        // fades it in beneath the lamp.
        const float spread = 0.06f + v * 0.3f;
        const float across = (u - 0.5f) / spread;
        const float beam = std::exp(-across * across * 2) * smoothstep(0.0f, 0.25f, v);
        return hex(0xFFF4DC) * (beam * 0.9f);
    });
    f.add(glow(0.5f, 0.12f, 0.06f, hex(0xFFFFFF) * 0.8f));
    return f.picture();
}

QImage prismRing() {
    LightField f;
    // Seven rings, 0.012 apart and 0.01 wide, overlap into one band that runs from red inside to
    // blue outside.
    for (int i = 0; i < 7; ++i)
        f.add(ring(0.5f, 0.5f, 0.2f + i * 0.012f, 0.01f, hue(i / 7.0f * 0.8f) * 0.45f));
    f.add(core(0.5f, 0.5f, 0.035f, hex(0xFFFFFF) * 2.0f));
    f.add(glow(0.5f, 0.5f, 0.06f, hex(0xC0D0FF) * 0.3f));
    return f.picture();
}

QImage fireGlow() {
    LightField f;
    f.add([](float u, float v) {
        const float rise = fbm(u * 5, v * 3 + 0.0f, 1024, 5, 2001);
        // The width grows towards the top while the smoothstep dims it there, so the fire is
        // strongest near the bottom.
        const float shape =
            std::exp(-std::pow((u - 0.5f) / (0.12f + (1 - v) * 0.15f), 2.0f)) * smoothstep(0.2f, 0.8f, v);
        const float flame = std::pow(clamp01(shape * (0.6f + rise)), 1.5f);
        // `flame` drives both colour and strength, so weak parts turn dark red as they fade.
        return ramp({{0, hex(0x000000)}, {0.3f, hex(0xA01000)}, {0.7f, hex(0xFF6A00)}, {1, hex(0xFFE080)}},
                    flame) *
               (flame * 2.2f);
    });
    return f.picture();
}

QImage coldBokeh() {
    LightField f;
    // The largest disc has a radius of 0.075, again below the reach.
    scatter(f, 32, 0.34f, 0.09f, 2101, [](float cx, float cy, float a, float b) {
        return bokehDisc(cx, cy, 0.025f + 0.05f * a, mix(hex(0x40A0FF), hex(0xA0E8FF), b) * 0.5f);
    });
    return f.picture();
}

using LightFn = QImage (*)();

// Light_1, Light_4 and Light_10 to Light_21 get a soft elliptical edge in the app, so they keep their light
// well inside the frame; Light_2, 3 and 6 to 9 keep their own edges and fill the frame; Light_5 is drawn
// with NORMAL and so lies on transparency.
constexpr std::array<LightFn, 21> kLights = {
    lensFlare,   leakLeft,     leakCorner, bokehColour, rainbow,   godRays,        leakBottom,
    leakSides,   sunsetWash,   anamorphic, starburst,   warmOrb,   goldenHexagons, haloRing,
    pinkSparkle, sparkleField, aurora,     spotlight,   prismRing, fireGlow,       coldBokeh,
};

} // namespace

void addLights(std::vector<Job>& jobs) {
    for (int i = 0; i < static_cast<int>(kLights.size()); ++i) {
        const LightFn fn = kLights[i];
        // Index 4 is Light_5, the rainbow, whose border must be clear where the others must be
        // opaque.
        const bool transparent = i == 4;
        // Thumbnails pad the number to two digits, the full pictures don't: Light_01.png belongs
        // to Light_1.png.
        const QString thumb =
            QStringLiteral("assets/thumbs/Light_%1.png").arg(i + 1, 2, 10, QLatin1Char('0'));
        jobs.push_back({{{QStringLiteral("assets/Light/Light_%1.png").arg(i + 1), kSide, kSide,
                          transparent ? ClearEdge : Opaque},
                         {thumb, kThumb, kThumb, Opaque}},
                        [fn, transparent] {
                            // Rendered once and used for both files, returned in the order listed
                            // above. The thumbnail must be opaque, so the transparent picture gets
                            // a dark slate background and the others black.
                            const QImage full = fn();
                            return std::vector<QImage>{
                                full,
                                thumbnail(full, kThumb, transparent ? QColor(0x30, 0x36, 0x40) : Qt::black)};
                        }});
    }
}

} // namespace assetgen
