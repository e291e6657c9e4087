/*
 * Draws 25 procedural surface pictures and queues one job for each. A texture function turns tile
 * coordinates u and v, from 0 up to but not including 1, and the pixel position x and y into one
 * colour, and keeps nothing between calls. addTextures walks kTextures, names the files by
 * position and adds a job whose closure renders the full picture, then shrinks it to a thumbnail.
 * Noise periods and the counts of waves, cells and bands per tile have to be whole numbers, or
 * opposite edges would not meet.
 */
#include "catalogue.h"
#include "noise.h"
#include "raster.h"

#include <QString>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

// Pattern counts below are tied to this side: denim's 192 threads get about 2.7 pixels each, but
// at 256 they would get 1.3, too few to show a sine wave.
constexpr int kSide = 512;
constexpr int kThumb = 128;
constexpr float kTau = 6.2831853f;

// Every noise below spans whole periods of the tile, so the pictures wrap without a seam.
float n(float u, float v, int period, int octaves, std::uint32_t seed) {
    // The factor and the period handed on must be the same number, so that u = 0 and u = 1 lie one
    // full period apart and read the same noise.
    return fbm(u * period, v * period, period, octaves, seed);
}

// Unequal periods stretch the noise: 3 across and 96 down gives basic features about 171 pixels
// wide and 5 high, which read as horizontal streaks.
float nxy(float u, float v, int px, int py, int octaves, std::uint32_t seed) {
    return fbm(u * px, v * py, px, py, octaves, seed);
}

// Per-pixel grain that wraps with the tile.
float grain(int x, int y, std::uint32_t seed) {
    return hash01(x % kSide, y % kSide, seed) - 0.5f;
}

float fract(float v) {
    // floor rounds down below zero too, so -0.25 becomes 0.75 and a value that leaves the range
    // re-enters at the other end.
    return v - std::floor(v);
}

// Light from the upper left on a height field h(u, v): 1 on flat ground, brighter or darker on slopes.
template <class H> float emboss(H h, float u, float v, float strength) {
    const float d = 1.0f / kSide;
    // The differences span two pixels and are not divided by that distance, so strength depends on
    // kSide: doubling the side roughly halves them and flattens the relief. At u = 0 this samples
    // h at -1/512, so h must repeat with the tile and accept values outside 0 to 1.
    const float dx = h(u + d, v) - h(u - d, v), dy = h(u, v + d) - h(u, v - d);
    return 1 - (dx + dy) * strength;
}

Rgb oak(float u, float v, int x, int y) {
    const float warp = nxy(u, v, 2, 6, 11, 3);
    const float rings = fract(v * 9 + warp * 2.2f);
    // Each ring darkens slowly and drops back at once when rings wraps to 0, which gives the hard
    // edge of a growth ring. At rings = 0.45 smoothstep yields 0.5 and the cube only 0.125.
    const float band = std::pow(smoothstep(0.0f, 0.9f, rings), 3.0f);
    const float streak = nxy(u, v, 3, 96, 3, 12);
    const Rgb c =
        ramp({{0, hex(0xD9B07A)}, {0.6f, hex(0xC08F55)}, {1, hex(0x8A5A2B)}}, band * 0.8f + streak * 0.4f);
    return c * (0.95f + grain(x, y, 13) * 0.08f);
}

Rgb cobblestone(float u, float v, int x, int y) {
    // Bending the coordinates before the cell lookup makes the joints wander. The bend repeats
    // with the tile, so the cells still meet at the edges.
    const float wu = u + (n(u, v, 4, 4, 21) - 0.5f) * 0.06f;
    const float wv = v + (n(u, v, 4, 4, 22) - 0.5f) * 0.06f;
    const Cell c = worley(wu * 6, wv * 6, 6, 23);
    // f2 - f1 shrinks to zero where the two nearest cell points are equally far away, so a low
    // value marks the joint between stones.
    const float edge = smoothstep(0.02f, 0.14f, c.f2 - c.f1);
    // The id is shared by the whole cell, so each stone gets a single tint.
    const float tint = (c.id % 1000) / 1000.0f;
    const Rgb stone = mix(hex(0x8C857B), hex(0x6E6A64), tint) * (0.85f + 0.3f * n(u, v, 16, 4, 24));
    // With the higher edge first, smoothstep falls instead of rising: the factor is 1.10 at the
    // cell point and 0.75 once f1 reaches 0.6. Other recipes below use the same reversal.
    const Rgb dome = stone * (0.75f + 0.35f * smoothstep(0.6f, 0.0f, c.f1));
    return mix(hex(0x2E2A26), dome, edge) * (1 + grain(x, y, 25) * 0.1f);
}

Rgb paper(float u, float v, int x, int y) {
    // Two layers stretched at right angles are averaged, so neither fibre direction dominates.
    const float fibres = nxy(u, v, 64, 8, 3, 31) * 0.5f + nxy(u, v, 8, 64, 3, 32) * 0.5f;
    const float cloud = n(u, v, 3, 5, 33);
    const Rgb base = mix(hex(0xF3EBD8), hex(0xE6DAC0), cloud);
    return base * (0.96f + fibres * 0.06f + grain(x, y, 34) * 0.05f);
}

Rgb denim(float u, float v, int x, int y) {
    // A 3/1 twill: diagonal ribs, 64 per tile, crossed by fine warp threads.
    const float rib = 0.5f + 0.5f * std::sin(kTau * (u + v) * 64);
    const float thread = 0.5f + 0.5f * std::sin(kTau * u * 192);
    const float fade = n(u, v, 4, 5, 41);
    const Rgb indigo = mix(hex(0x1F3A66), hex(0x5C7CA8), fade * 0.8f);
    const Rgb white = hex(0xC9D3E0);
    // The sixth power keeps the white to the crest of a rib: halfway up, 0.5 becomes about 0.016.
    const Rgb c = mix(indigo, white, std::pow(rib, 6.0f) * 0.35f + thread * 0.08f);
    return c * (0.94f + grain(x, y, 42) * 0.14f);
}

Rgb brushedMetal(float u, float v, int x, int y) {
    const float streaks = nxy(u, v, 2, 192, 4, 51);
    // One full cosine per tile is brightest at the left and right edges and darkest in the middle,
    // so the sheen meets itself at the wrap.
    const float sheen = 0.5f + 0.5f * std::cos(kTau * u);
    const float shade = 0.62f + streaks * 0.22f + sheen * 0.1f + grain(x, y, 52) * 0.04f;
    return hex(0xC8CDD2) * shade + hex(0x0A0C10) * 0.2f;
}

Rgb concrete(float u, float v, int x, int y) {
    const float body = n(u, v, 4, 6, 61);
    const Cell pit = worley(u * 24, v * 24, 24, 62);
    // Only cells whose id divides by 3 get a pit, which breaks up the even spacing of the cells.
    const float pits = smoothstep(0.12f, 0.05f, pit.f1) * (pit.id % 3 == 0 ? 1.0f : 0.0f);
    const float shade = 0.55f + body * 0.35f - pits * 0.25f + grain(x, y, 63) * 0.12f;
    return hex(0xB4B0A8) * shade + hex(0x303030) * 0.15f;
}

Rgb leather(float u, float v, int x, int y) {
    const Cell c = worley(u * 28, v * 28, 28, 71);
    const float crease = smoothstep(0.0f, 0.12f, c.f2 - c.f1);
    const float body = n(u, v, 3, 5, 72);
    const Rgb hide = mix(hex(0x5A2E15), hex(0x8B4A22), body);
    return hide * (0.65f + 0.35f * crease + grain(x, y, 73) * 0.06f);
}

Rgb marble(float u, float v, int x, int y) {
    const float turb = n(u, v, 2, 5, 81);
    // The sine crosses zero along the veins, and turb bends those lines. Taking 1 - vein below
    // then peaks at 1 on a vein.
    const float vein = std::abs(std::sin(kTau * (u + v + turb * 1.6f)));
    // The exponent sets the width: at vein = 0.1 this gives about 0.15, while the fourth power
    // below still gives 0.66, a wide halo round a thin core.
    const float thin = std::pow(1 - vein, 18.0f);
    const float soft = std::pow(1 - vein, 4.0f);
    const float second =
        std::pow(1 - std::abs(std::sin(kTau * (2 * u - v + n(u, v, 3, 5, 84) * 1.4f))), 28.0f);
    const Rgb stone = mix(hex(0xF6F4F0), hex(0xE2DED8), n(u, v, 4, 5, 82));
    Rgb c = mix(stone, hex(0xC4BEB6), soft * 0.45f);
    c = mix(c, hex(0x7A746E), thin * 0.7f);
    return mix(c, hex(0x9A948E), second * 0.5f) * (1 + grain(x, y, 83) * 0.02f);
}

Rgb grunge(float u, float v, int x, int y) {
    const float stains = n(u, v, 4, 6, 91);
    const float splat = smoothstep(0.62f, 0.7f, n(u, v, 8, 4, 92));
    const float scratch = std::pow(ridged(u * 6, v * 6, 6, 3, 93), 6.0f);
    const Rgb base = mix(hex(0x3A352E), hex(0x756A58), stains);
    const Rgb c = mix(base, hex(0x17140F), splat * 0.8f);
    return mix(c, hex(0xA89A80), scratch * 0.5f) * (1 + grain(x, y, 94) * 0.2f);
}

Rgb canvas(float u, float v, int x, int y) {
    const float warp = 0.5f + 0.5f * std::sin(kTau * u * 96);
    const float weft = 0.5f + 0.5f * std::sin(kTau * v * 96);
    // Alternating squares show the warp or the weft on top. 96 is even, so the checkerboard also
    // alternates across the tile's edge.
    const bool over = std::fmod(std::floor(u * 96) + std::floor(v * 96), 2.0f) < 1;
    const float weave = over ? warp * 0.7f + 0.3f : weft * 0.7f + 0.3f;
    const Rgb cloth = mix(hex(0xE4D6B8), hex(0xCBB88F), n(u, v, 4, 4, 101));
    return cloth * (0.82f + weave * 0.18f + grain(x, y, 102) * 0.06f);
}

// Grid patterns are shifted half a cell so the tile's own edge falls inside a brick, not on a joint.
Rgb bricks(float u, float v, int x, int y) {
    // This is a quarter of a brick, not half: at the left edge even rows start at 0.25 and odd
    // rows at 0.75, so neither has a joint there. Half a brick would put the odd rows' joints on
    // the edge.
    u = fract(u + 0.0625f);
    v = fract(v + 0.0625f);
    const float rows = 8, cols = 4;
    const float ry = v * rows;
    const int row = static_cast<int>(std::floor(ry));
    const float rx = u * cols + (row % 2 ? 0.5f : 0.0f);
    // In odd rows rx runs up to 4.5, so column 4 must become 0 again, or the brick that crosses u
    // = 1 would change tint partway.
    const int col = static_cast<int>(std::floor(rx)) % static_cast<int>(cols);
    const float fx = fract(rx), fy = fract(ry);
    // A brick is 128 by 64 pixels, so both fractions come to about 4.5 pixels and the joints look
    // equally thick.
    const float mortarX = 0.035f, mortarY = 0.07f;
    const float inBrick = smoothstep(0.0f, mortarX, fx) * smoothstep(1.0f, 1 - mortarX, fx) *
                          smoothstep(0.0f, mortarY, fy) * smoothstep(1.0f, 1 - mortarY, fy);
    const float tint = hash01(col, row, 111);
    const Rgb clay = mix(hex(0x9C3B25), hex(0x6E2A1C), tint) * (0.8f + 0.35f * n(u, v, 16, 4, 112));
    const Rgb mortar = hex(0xB5ADA0) * (0.85f + 0.2f * n(u, v, 32, 3, 113));
    return mix(mortar, clay, inBrick) * (1 + grain(x, y, 114) * 0.1f);
}

Rgb rust(float u, float v, int x, int y) {
    // Noise below 0.38 leaves bare steel and above 0.6 gives full oxide; 0.49 is an even blend.
    const float cover = smoothstep(0.38f, 0.6f, n(u, v, 4, 6, 121));
    const float flakes = n(u, v, 32, 3, 122);
    const Rgb steel = hex(0x6F767C) * (0.8f + 0.3f * nxy(u, v, 2, 64, 3, 123));
    const Rgb oxide = ramp({{0, hex(0x5A2410)}, {0.5f, hex(0x9A4A1C)}, {1, hex(0xD08A3A)}}, flakes);
    return mix(steel, oxide, cover) * (1 + grain(x, y, 124) * 0.14f);
}

Rgb sand(float u, float v, int x, int y) {
    // Whole factors on v and u make the ripples slant yet still wrap; the noise term bends them.
    const float dune = 0.5f + 0.5f * std::sin(kTau * (v * 7 + u + n(u, v, 3, 4, 131) * 1.5f));
    const Rgb dry = mix(hex(0xE2C48E), hex(0xC9A66B), n(u, v, 4, 4, 132));
    return dry * (0.86f + dune * 0.12f + grain(x, y, 133) * 0.16f);
}

Rgb granite(float u, float v, int x, int y) {
    const float a = n(u, v, 48, 3, 141), b = n(u, v, 64, 2, 142);
    Rgb c = mix(hex(0xC9B9B0), hex(0xA48B84), n(u, v, 6, 4, 143));
    c = mix(c, hex(0x2A2624), smoothstep(0.6f, 0.66f, a));
    // The light flecks come last, so they cover dark ones where the two overlap.
    c = mix(c, hex(0xF0ECE8), smoothstep(0.64f, 0.7f, b));
    return c * (1 + grain(x, y, 144) * 0.12f);
}

Rgb parchment(float u, float v, int x, int y) {
    const float blotch = n(u, v, 3, 6, 151);
    const float spots = smoothstep(0.66f, 0.74f, n(u, v, 10, 3, 152));
    Rgb c = ramp({{0, hex(0xF1DDA8)}, {0.6f, hex(0xDDBF82)}, {1, hex(0xB88E50)}}, blotch);
    c = mix(c, hex(0x8C6434), spots * 0.5f);
    return c * (0.97f + grain(x, y, 153) * 0.06f);
}

Rgb cork(float u, float v, int x, int y) {
    const Cell c = worley(u * 40, v * 40, 40, 161);
    const float tint = (c.id % 997) / 997.0f;
    const float pore = smoothstep(0.08f, 0.0f, c.f2 - c.f1);
    const Rgb g = mix(hex(0xB07A45), hex(0x7C4E26), tint) * (0.9f + 0.2f * n(u, v, 16, 3, 162));
    return mix(g, hex(0x4A2C14), pore * 0.6f) * (1 + grain(x, y, 163) * 0.18f);
}

Rgb ceramicTiles(float u, float v, int x, int y) {
    u = fract(u + 0.125f);
    v = fract(v + 0.125f);
    const float cells = 4;
    const float fx = fract(u * cells), fy = fract(v * cells);
    const int cx = static_cast<int>(u * cells), cy = static_cast<int>(v * cells);
    const float grout = 0.04f;
    const float inside = smoothstep(0.0f, grout, fx) * smoothstep(1.0f, 1 - grout, fx) *
                         smoothstep(0.0f, grout, fy) * smoothstep(1.0f, 1 - grout, fy);
    // The top fifth of a tile brightens to 1.08 at its edge and the bottom fifth darkens to 0.92,
    // which suggests a raised glaze.
    const float light = 1 + 0.08f * (smoothstep(0.2f, 0.0f, fy) - smoothstep(0.8f, 1.0f, fy));
    const Rgb glaze = mix(hex(0xE8F0F4), hex(0x9FC2D4), hash01(cx, cy, 171) * 0.6f);
    const Rgb tile = glaze * light * (0.96f + 0.06f * n(u, v, 8, 3, 172));
    return mix(hex(0x8E8A84), tile, inside) * (1 + grain(x, y, 173) * 0.03f);
}

Rgb walnutPlanks(float u, float v, int x, int y) {
    u = fract(u + 0.125f);
    const float planks = 4;
    const int plank = static_cast<int>(std::floor(u * planks));
    const float fx = fract(u * planks);
    // One random value per plank shifts its ring phase and, further down, its brightness, so
    // neighbours do not look like one board.
    const float offset = hash01(plank, 0, 181);
    const float rings = fract((fx * 0.6f + nxy(u, v, 4, 2, 4, 182) * 1.6f + offset) * 5);
    const float band = std::pow(rings, 2.5f);
    const float streak = nxy(u, v, 128, 4, 3, 183);
    Rgb c =
        ramp({{0, hex(0x6B4425)}, {0.6f, hex(0x4E2F18)}, {1, hex(0x2E1A0C)}}, band * 0.7f + streak * 0.4f);
    c = c * (0.85f + offset * 0.3f);
    // Rings break off where one plank meets the next; this dark gap of about two pixels on each
    // side covers the jump.
    const float gap = smoothstep(0.0f, 0.015f, fx) * smoothstep(1.0f, 0.985f, fx);
    return mix(hex(0x140A04), c, gap) * (1 + grain(x, y, 184) * 0.06f);
}

Rgb malachite(float u, float v, int x, int y) {
    const float field = n(u, v, 3, 5, 191);
    // Fourteen contour bands follow the noise. The ramp is dark green at both ends, so the jump
    // from 1 back to 0 stays subtle.
    const float band = fract(field * 14);
    const Rgb c =
        ramp({{0, hex(0x0B3B24)}, {0.45f, hex(0x1F8A55)}, {0.8f, hex(0x53C48A)}, {1, hex(0x0E4A2C)}}, band);
    return c * (0.95f + grain(x, y, 192) * 0.06f);
}

Rgb crumpledPaper(float u, float v, int x, int y) {
    const auto height = [](float a, float b) {
        const Cell c = worley(a * 8, b * 8, 8, 201);
        return (c.f2 - c.f1) * 0.6f + n(a, b, 6, 4, 202) * 0.4f;
    };
    const float shade = emboss(height, u, v, 9);
    // The clamp stops steep creases from turning black or glaring.
    return hex(0xF0EEE8) * std::clamp(shade * 0.92f, 0.6f, 1.05f) * (1 + grain(x, y, 203) * 0.03f);
}

Rgb carbonFibre(float u, float v, int x, int y) {
    u = fract(u + 1 / 64.0f);
    v = fract(v + 1 / 64.0f);
    const float cells = 32;
    const float fx = fract(u * cells), fy = fract(v * cells);
    // The 32 cells per side are an even number, so strand directions keep alternating across the
    // wrap.
    const bool horizontal = (static_cast<int>(u * cells) + static_cast<int>(v * cells)) % 2 == 0;
    const float across = horizontal ? fy : fx;
    const float along = horizontal ? fx : fy;
    // The arch is zero at a strand's sides and highest along its middle, which makes it look
    // round.
    const float weave = std::sin(across * 3.14159f) * (0.7f + 0.3f * std::sin(along * 3.14159f));
    const float shade = 0.08f + weave * 0.3f + 0.02f * std::sin(kTau * along * 6);
    return Rgb{shade, shade, shade * 1.08f} * (1 + grain(x, y, 211) * 0.05f);
}

Rgb caustics(float u, float v, int x, int y) {
    const float wu = u + (n(u, v, 3, 3, 221) - 0.5f) * 0.1f;
    const float wv = v + (n(u, v, 3, 3, 222) - 0.5f) * 0.1f;
    const Cell c = worley(wu * 7, wv * 7, 7, 223);
    const float line = std::pow(smoothstep(0.25f, 0.0f, c.f2 - c.f1), 2.0f);
    const Rgb deep = mix(hex(0x0E5D86), hex(0x1B8FB8), n(u, v, 4, 4, 224));
    return mix(deep, hex(0xD8F6FF), line * 0.85f) * (1 + grain(x, y, 225) * 0.03f);
}

Rgb bark(float u, float v, int x, int y) {
    const auto height = [](float a, float b) {
        const float warp = nxy(a, b, 3, 2, 3, 232) * 0.15f;
        // The warp is added before scaling and repeats with the tile, so the bent ridges still
        // close at the edges.
        const float ridges = ridged((a + warp) * 10, b * 3, 10, 3, 4, 231);
        return ridges * 0.8f + nxy(a, b, 24, 6, 3, 233) * 0.2f;
    };
    const float h = height(u, v);
    const float shade = emboss(height, u, v, 25);
    const Rgb c = mix(hex(0x2A2018), hex(0x8A7660), smoothstep(0.15f, 0.75f, h));
    return c * std::clamp(shade, 0.5f, 1.4f) * (1 + grain(x, y, 234) * 0.08f);
}

Rgb slate(float u, float v, int x, int y) {
    const float layers = fract(v * 6 + nxy(u, v, 2, 6, 5, 241) * 1.2f);
    // A layer starts darkest and fades within its first tenth, so each wrap of layers looks like a
    // ledge with a shadow.
    const float chips = smoothstep(0.1f, 0.0f, layers) * 0.25f;
    const Rgb c = mix(hex(0x3B444E), hex(0x56606B), nxy(u, v, 6, 24, 4, 242));
    return c * (0.9f - chips + nxy(u, v, 64, 8, 2, 243) * 0.12f + grain(x, y, 244) * 0.05f);
}

Rgb watercolour(float u, float v, int, int) {
    const float a = n(u, v, 2, 5, 251), b = n(u, v, 3, 5, 252);
    Rgb wash =
        ramp({{0, hex(0xF7C6C7)}, {0.35f, hex(0xF9E3B4)}, {0.65f, hex(0xB9E0D2)}, {1, hex(0xB6C8F0)}}, a);
    wash = mix(wash, hex(0xD9C2F0), smoothstep(0.55f, 0.75f, b) * 0.6f);
    // The eighth power leaves a dark rim only near the top of each band, like pigment drying at
    // the edge of a wash: 0.5 gives almost nothing, 0.9 about 0.05.
    const float rim = std::pow(fract(a * 6), 8.0f) * 0.12f;
    const float tooth = n(u, v, 96, 2, 253);
    return mix(wash, hex(0xFFFFFF), 0.25f) * (1 - rim) * (0.95f + tooth * 0.08f);
}

using TextureFn = Rgb (*)(float, float, int, int);

// The order fixes the file names, so add new entries at the end. Raise the size with them: too
// small does not compile, too large leaves null pointers that addTextures would queue.
constexpr std::array<TextureFn, 25> kTextures = {
    oak,       cobblestone, paper,        denim,        brushedMetal, concrete,      leather,
    marble,    grunge,      canvas,       bricks,       rust,         sand,          granite,
    parchment, cork,        ceramicTiles, walnutPlanks, malachite,    crumpledPaper, carbonFibre,
    caustics,  bark,        slate,        watercolour,
};

} // namespace

void addTextures(std::vector<Job>& jobs) {
    for (int i = 0; i < static_cast<int>(kTextures.size()); ++i) {
        // Numbers start at 1 and are padded to two digits, T01 to T25.
        const QString name = QStringLiteral("T%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const TextureFn fn = kTextures[i];
        // The closure returns its images in the order the files are listed here. Only the full
        // picture is marked Tiles.
        jobs.push_back({{{"assets/textures/" + name + ".png", kSide, kSide, Opaque | Tiles},
                         {"assets/textures/s_" + name + ".png", kThumb, kThumb, Opaque}},
                        [fn] {
                            // Dividing by kSide, not kSide - 1, ends u at 511/512; the next step
                            // would be the first column again, so no column is drawn twice.
                            const QImage full = renderOpaque(kSide, kSide, [fn](int x, int y) {
                                return fn(x / float(kSide), y / float(kSide), x, y);
                            });
                            return std::vector<QImage>{full, thumbnail(full, kThumb, Qt::black)};
                        }});
    }
}

} // namespace assetgen
