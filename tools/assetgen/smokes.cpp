/*
 * Paints a set of translucent smoke pictures with matching thumbnails. Each table entry picks an
 * envelope, which says where smoke may be, and a noise texture, which breaks it up; their
 * combination gives a density that drives both opacity and colour. The drawing works in
 * coordinates from -1 to 1 with `y` pointing down, so shapes don't depend on the pixel size. Jobs
 * read the constant table and share no changing state, so they can run in parallel.
 */
#include "catalogue.h"
#include "noise.h"
#include "raster.h"

#include <array>
#include <cmath>

namespace assetgen {

namespace {

constexpr int kSide = 800;
constexpr int kDraft = 400; // smoke is soft: drawn at half size, then enlarged smoothly
constexpr int kThumb = 128;
constexpr int kPeriod = 1 << 16; // large enough that no repeat shows

// Domain-warped noise: soft billowing shapes in [0, 1]; `stretch` above 1 draws them out upwards.
float billow(float x, float y, float scale, std::uint32_t seed, float stretch = 1) {
    x *= scale;
    // Dividing makes the noise change more slowly along `y`: a stretch of 2.5 gives shapes 2.5
    // times as tall.
    y *= scale / stretch;
    const float qx = fbm(x, y, kPeriod, 4, seed);
    const float qy = fbm(x + 5.2f, y + 1.3f, kPeriod, 4, seed + 1);
    // The two noises above bend the coordinates by up to 1.4 cells, turning plain cloud noise into
    // curls. Their different offsets and seeds keep the bend from running along one diagonal.
    return fbm(x + 1.4f * qx, y + 1.4f * qy, kPeriod, 6, seed + 2, 0.55f);
}

// Thin curling strands in [0, 1].
float strands(float x, float y, float sx, float sy, std::uint32_t seed) {
    const float qx = fbm(x * 2, y * 2, kPeriod, 3, seed);
    const float qy = fbm(x * 2 + 3.1f, y * 2 + 7.7f, kPeriod, 3, seed + 1);
    return ridged((x + qx * 0.8f) * sx, (y + qy * 0.8f) * sy, kPeriod, 4, seed + 2);
}

// 1 inside, 0 well before the frame's border, so every smoke fades to nothing there.
float frame(float px, float py) {
    // The edges are given high to low, so the step falls: 1 up to 0.8, 0.5 at 0.885, 0 from 0.97.
    // Taking the larger coordinate makes the fade follow the square border.
    return smoothstep(0.97f, 0.8f, std::max(std::abs(px), std::abs(py)));
}

float blob(float px, float py, float cx, float cy, float size) {
    // Squared distance in units of `size`, so density drops to about 0.37 at that distance from
    // the centre.
    const float d2 = ((px - cx) * (px - cx) + (py - cy) * (py - cy)) / (size * size);
    return std::exp(-d2);
}

// A column rising from the lower middle, swaying and widening as it goes up.
float plume(float px, float py) {
    const float sway = 0.16f * std::sin(py * 2.6f);
    // The top is at -1, so the width grows from about 0.13 at a height of 0.8 to 0.35 at -0.9.
    const float width = 0.1f + (1 - py) * 0.13f;
    const float across = (px - sway) / width;
    return std::exp(-across * across) * smoothstep(0.8f, 0.5f, py) * smoothstep(-0.9f, -0.55f, py);
}

Rgb hue(float h) {
    h = h - std::floor(h);
    // Each channel is the same clipped triangle wave, shifted by a third of the circle. At hue 0
    // the offsets 0, 4 and 2 give 1, 0 and 0, which is red; at a third they give green.
    const auto ch = [h](float o) { return clamp01(std::abs(std::fmod(h * 6 + o, 6.0f) - 3) - 1); };
    return {ch(0), ch(4), ch(2)};
}

// One smoke: its density where the envelope lets it be, in two colours blended by a second noise.
struct Smoke {
    float (*envelope)(float px, float py);
    // A negative red in `light` selects rainbow colouring, and then neither colour is used.
    Rgb light, dark;
    float opacity;
    float scale;
    std::uint32_t seed;
    int texture; // 0 billows, 1 strands, 2 swirling billows
};

float denseAt(const Smoke& s, float px, float py) {
    const float envelope = s.envelope(px, py);
    // Skips the costly noise where the result would be under 0.0013, too little to reach one step
    // of 8-bit alpha.
    if (envelope < 1e-3f) return 0;
    float n = 0;
    if (s.texture == 1) {
        // The tripled vertical scale squeezes the strands in height, so they run mostly sideways.
        // Noise under 0.45 is dropped, leaving gaps between them.
        n = smoothstep(0.45f, 1.0f, strands(px, py, s.scale, s.scale * 3, s.seed)) * 0.8f;
    } else {
        float x = px, y = py;
        if (s.texture == 2) {
            const float r = std::sqrt(px * px + py * py);
            // The turn is 2.8 radians at the centre and fades to none at radius 1, which winds the
            // billows into a spiral.
            const float a = 2.8f * std::max(0.0f, 1 - r);
            x = px * std::cos(a) - py * std::sin(a);
            y = px * std::sin(a) + py * std::cos(a);
        }
        const float stretch = s.envelope == plume ? 2.5f : 1.0f;
        n = smoothstep(0.3f, 0.78f, billow(x, y, s.scale, s.seed, stretch));
    }
    // A thin haze between the billows keeps the smoke in one piece.
    return clamp01(envelope * (0.12f + n * 1.1f));
}

QImage draw(const Smoke& s) {
    const QImage draft = renderAlpha(kDraft, kDraft, [&](int x, int y, float& alpha) {
        const float px = (x + 0.5f) / kDraft * 2 - 1, py = (y + 0.5f) / kDraft * 2 - 1;
        const float d = denseAt(s, px, py);
        // The frame is needed on top of the envelope: `fog`, for one, ignores `px` and would
        // otherwise run into the left and right borders.
        alpha = d * s.opacity * frame(px, py);
        const float shade = fbm(px * 2 + 9, py * 2 + 4, kPeriod, 3, s.seed + 9);
        if (s.light.r < 0) return hue(shade * 1.4f) * 0.6f + Rgb{0.4f, 0.4f, 0.4f};
        // Denser smoke is lighter: with shade at 0.5, density 0 mixes in 35 percent of the light
        // colour and density 1 gives 85 percent.
        return mix(s.dark, s.light, clamp01(0.35f + d * 0.5f + (shade - 0.5f) * 0.8f));
    });
    // Smooth scaling may hand back premultiplied alpha, so the picture is converted to straight
    // alpha again.
    return draft.scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

float cloud(float px, float py) {
    return blob(px, py, 0, 0, 0.55f);
}
float cloudHigh(float px, float py) {
    return blob(px, py, 0.05f, -0.1f, 0.5f);
}
float wide(float px, float py) {
    return blob(px, py, 0, 0, 0.7f);
}
float band(float px, float py) {
    return std::exp(-py * py / 0.08f) * smoothstep(0.95f, 0.5f, std::abs(px));
}
float fog(float, float py) {
    return std::exp(-(py - 0.3f) * (py - 0.3f) / 0.06f);
}
float smokeRing(float px, float py) {
    const float r = std::sqrt(px * px + py * py);
    return std::exp(-(r - 0.42f) * (r - 0.42f) / 0.015f);
}
float burst(float px, float py) {
    const float a = std::atan2(py, px);
    // Seven rays, as the cosine peaks seven times per turn; between them the density drops to a
    // tenth, not to zero.
    return blob(px, py, 0, 0, 0.45f) * (0.55f + 0.45f * std::cos(a * 7));
}

const Rgb kMulticolour{-1, 0, 0};

// The position in this table sets the file number, so inserting or reordering entries renames the
// pictures after them.
const std::array<Smoke, 16> kSmokes = {{
    {cloud, hex(0xFFFFFF), hex(0xB8BCC4), 0.9f, 1.6f, 11, 0},
    {plume, hex(0xF4F4F4), hex(0x9A9EA6), 0.9f, 2.0f, 22, 0},
    {band, hex(0xFFFFFF), hex(0xC8CCD4), 0.85f, 1.2f, 33, 1},
    {cloudHigh, hex(0xD8ECFF), hex(0x4A78C0), 0.9f, 1.7f, 44, 0},
    {cloud, hex(0xFFD0F0), hex(0xC03090), 0.9f, 1.5f, 55, 0},
    {wide, hex(0xE8D0FF), hex(0x6A30B0), 0.85f, 1.6f, 66, 2},
    {plume, hex(0xFFE0A0), hex(0xC06010), 0.9f, 2.0f, 77, 0},
    {cloud, hex(0xD8FFD0), hex(0x3A9A30), 0.85f, 1.8f, 88, 0},
    {fog, hex(0xF8F8FA), hex(0xB0B4BC), 0.8f, 1.4f, 99, 0},
    {smokeRing, hex(0xFFFFFF), hex(0xA0A4AC), 0.9f, 2.4f, 111, 0},
    {wide, kMulticolour, kMulticolour, 0.85f, 1.5f, 122, 0},
    {wide, hex(0xFFFFFF), hex(0xD0D4DC), 0.9f, 1.3f, 133, 1},
    {wide, hex(0x8A8C90), hex(0x2A2C30), 0.95f, 1.5f, 144, 0},
    {band, hex(0xC8FFF4), hex(0x108C88), 0.85f, 1.3f, 155, 1},
    {burst, hex(0xFFB0A0), hex(0xA01020), 0.9f, 2.0f, 166, 0},
    {wide, hex(0xFFF0C0), hex(0xC89030), 0.7f, 1.1f, 177, 2},
}};

} // namespace

void addSmokes(std::vector<Job>& jobs) {
    for (int i = 0; i < static_cast<int>(kSmokes.size()); ++i) {
        // Thumbnail numbers are padded to two digits but full pictures' are not: the first entry
        // gives Smoke_01.png here and Smoke_1.png below.
        const QString thumb =
            QStringLiteral("assets/thumbs/Smoke_%1.png").arg(i + 1, 2, 10, QLatin1Char('0'));
        jobs.push_back(
            {{{QStringLiteral("assets/Smoke/Smoke_%1.png").arg(i + 1), kSide, kSide, ClearEdge},
              {thumb, kThumb, kThumb, Opaque}},
             [i] {
                 const QImage full = draw(kSmokes[i]);
                 return std::vector<QImage>{full, thumbnail(full, kThumb, QColor(0x30, 0x36, 0x40))};
             }});
    }
}

} // namespace assetgen
