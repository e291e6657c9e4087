/*
 * Turns a preset number and five slider amounts into a picture effect. Presets 0 to 9 are blocks
 * in this code, picked from a table by runVfxPreset, and the higher ones go on to
 * runVfxWarpPreset. A block changes the pass's pixels in place with masks, blurs and blends, and
 * hands back through the outcome what is still to be applied: filters, alpha, a matrix and, in a
 * preview, a guide. The defaults, the names and the block table share one numbering, so they must
 * change together.
 */
#include "effects/base_difference_map.h"
#include "effects/vfx_layer.h"
#include "runtime/draw/AlphaMask.h"
#include "runtime/filters/FilterInPlace.h"
#include "shell/Lumivex.h"

#include <QtMath>
#include <array>
#include <cmath>

namespace lumivex {

namespace {

using rt::GradientBox;
using rt::GradientType;
using rt::SpreadMethod;

// Blur qualities: preset 2 uses the low one, the other blurs here the high one.
constexpr int kLow = 1;
constexpr int kHigh = 3;

// clang-format off
constexpr std::array<VfxDefaults, kVfxPresetCount> kDefaults{{
    {0, 30, 100, 50, 100, {"Size", "Fade", "Blur", "Opacity"}, 0, true},
    {10, 100, 50, 0, 100, {"Size", "Fade", "Rotation", "Opacity"}, 0, true},
    {82, 0, 30, 100, 50, {"X", "Y", "Width", "High"}, 0, false},
    {100, 0, 0, 100, 100, {"X", "Y", "Width", "High"}, 0, true},
    {50, 32, 32, 32, 32, {"X", "Y", "Width", "High"}, 0, true},
    {10, 100, 50, 0, 100, {"Size", "Fade", "Blur", "Opacity"}, 10, true},
    {0, 5, 30, 0, 100, {"X", "Y", "Blur", "Opacity"}, 11, true},
    {0, 0, 100, 36, 5, {"X", "Y", "Style", "Soft"}, 0, true},
    {100, 0, 0, 100, 100, {"X", "Y", "Fade", "Opacity"}, 0, true},
    {80, 0, 70, 80, 50, {"X", "Y", "Fade", "Opacity"}, 0, true},
    {54, 25, 25, 38, 0, {"X", "Y", "Size", "Blur"}, 0, true},
    {50, 12, 12, 70, 20, {"X", "Y", "Size", "Blur"}, 0, true},
    {80, 0, 0, 100, 0, {"X", "Y", "Size", "Blur"}, 0, true},
    {50, 25, 25, 50, 0, {"X", "Y", "Size", "Blur"}, 0, true},
    {50, 25, 25, 50, 0, {"X", "Y", "Size", "Fade"}, 0, true},
    {0, 0, 100, 10, 50, {"X", "Y", "SoftX", "SoftY"}, 0, true},
}};
// clang-format on

rt::Filter blur(double x, double y, int quality) {
    return rt::BlurFilter{x, y, quality};
}

// The Color mode with zero colour and alpha makes samples taken from beyond the picture's edge
// come out clear. The map lies at the picture's corner, so it should be as large as the picture.
rt::Filter displacement(rt::PixelBuffer::Ptr map, rt::Channel cx, rt::Channel cy, double sx, double sy) {
    return rt::DisplacementMapFilter{
        std::move(map), {0, 0}, cx, cy, sx, sy, rt::DisplacementMode::Color, 0, 0};
}

QRectF whole(const rt::PixelBuffer& pixels) {
    return QRectF(0, 0, pixels.width(), pixels.height());
}

// Position and size are amounts in units of px() and py(), and the result keeps its fractions.
// Callers that need whole pixels round it themselves.
QRectF areaOf(const VfxValues& v, const VfxPass& p) {
    return QRectF(v.x * p.px(), v.y * p.py(), v.w * p.px(), v.h * p.py());
}

// The gradient box wants radians, so degrees are converted here. With 90 degrees a linear gradient
// runs from top to bottom instead of left to right.
GradientBox boxOf(QRectF r, double degrees = 0) {
    return GradientBox{r.width(), r.height(), qDegreesToRadians(degrees), r.x(), r.y()};
}

// A mask of one gradient over `area`, after the clearing rectangle when `clearing`.
void maskWithGradient(rt::PixelBuffer& pixels, bool clearing, GradientType type,
                      std::vector<rt::GradientStop> stops, const GradientBox& box, SpreadMethod spread,
                      QRectF area) {
    rt::Graphics mask;
    // The clearing rectangle has to come before the gradient, which is then drawn over it inside
    // `area`.
    if (clearing) rt::addClearingRect(mask, pixels.width(), pixels.height());
    mask.beginGradientFill(type, std::move(stops), box, spread);
    mask.drawRect(area.x(), area.y(), area.width(), area.height());
    mask.endFill();
    rt::maskWithDrawing(pixels, mask);
}

// A stripe map's ramps: red and green repeating in the turned box, blue 0.
struct StripeRamps {
    // Red falls while green rises over the same box, so the two add up to about 255 at any point.
    // A quarter of the way along, at ratio 64, red is 191 and green 64.
    explicit StripeRamps(const GradientBox& box)
        : red(GradientType::Linear,
              std::array{rt::GradientStop{0xFF0000, 1, 0}, rt::GradientStop{0x000000, 1, 255}}, box,
              SpreadMethod::Repeat),
          green(GradientType::Linear,
                std::array{rt::GradientStop{0x000000, 1, 0}, rt::GradientStop{0x00FF00, 1, 255}}, box,
                SpreadMethod::Repeat) {}
    rt::GradientPaint red, green;
};

// The mask is clear in the centre and opaque at the rim, so the picture stays only around its
// edge. `x` sets the alpha of the middle stop and `y` its place: 30 and 50 give alpha 0.3 at ratio
// 127.5, halfway out.
void vignette(const VfxValues& v, const VfxPass& p, VfxOutcome& out) {
    maskWithGradient(p.pixels, true, GradientType::Radial,
                     blackStops({{0, 0}, {v.x / 100, 255 * v.y / 100}, {1, 255}}), boxOf(whole(p.pixels)),
                     SpreadMethod::Pad, whole(p.pixels));
    // Comes after the mask, so the picture overlays itself only where the mask left something.
    p.pixels.draw(p.pixels, QTransform(), 1.0, rt::BlendMode::Overlay);
    out.filters = {Lumivex::PopHDR_RGB(1, v.e / 12), blur(v.w / 2 * p.s, v.w / 2 * p.s, kHigh)};
    out.alpha = v.h / 100;
}

// One stripe is a box of `e` units, tiled by the Repeat spread. Its alpha is 0 at both ends and
// peaks at the ratio set by `y`, so neighbouring tiles meet without a jump. The angle is twice
// `w`: 45 turns the stripes by 90 degrees.
void stripes(const VfxValues& v, const VfxPass& p, VfxOutcome& out) {
    maskWithGradient(
        p.pixels, true, GradientType::Linear, blackStops({{0, 0}, {v.x / 100, 255 * v.y / 100}, {0, 255}}),
        boxOf(QRectF(0, 0, p.px() * v.e, p.py() * v.e), 2 * v.w), SpreadMethod::Repeat, whole(p.pixels));
    p.pixels.draw(p.pixels, QTransform(), 1.0, rt::BlendMode::Screen);
    out.alpha = v.h / 100;
}

// The grown rectangle G of presets 2 and 3, masked with its radial feather.
QRect featherGrown(const VfxPass& p, QRect area, double growX, double growY, int quality, double e) {
    // The rectangle is grown by the reach of a blur, so that the feather also covers what the blur
    // smeared outside `area`.
    const QRect g = rt::PixelBuffer::generateFilterRect(area, blur(growX, growY, quality));
    maskWithGradient(p.pixels, true, GradientType::Radial,
                     blackStops({{1, 0}, {0.5, 255 * e / 100}, {0, 255}}), boxOf(g), SpreadMethod::Pad, g);
    return g;
}

// The blur is horizontal only and gets weaker as `e` rises: 82 gives 118 times the scale. The
// feather is grown with 210 instead of 200, here 128, a little wider than the smear it has to fade
// out.
void areaMotionBlur(const VfxValues& v, const VfxPass& p, VfxOutcome& out) {
    const QRect area = areaOf(v, p).toAlignedRect();
    rt::applyFilterInPlace(p.pixels, area, blur((200 - v.e) * p.s, 0, kLow));
    const QRect g = featherGrown(p, area, (210 - v.e) * p.s, 10 * p.s, kLow, v.e);
    // The guide shows the grown rectangle, not the area set by the sliders as in the rainbow
    // preset.
    if (p.preview) out.guide = VfxGuide{guideOutline(QRectF(g)), {0, 0}};
}

void rainbow(const VfxValues& v, const VfxPass& p, VfxOutcome& out) {
    const QRectF a = areaOf(v, p);
    const double band = a.width() / 7;
    // Rounding outwards gives the bands the same rows as the aligned rectangle that is blurred
    // below.
    const int top = static_cast<int>(std::floor(a.top()));
    const int bottom = static_cast<int>(std::ceil(a.bottom()));
    // Band edges are rounded once, so neighbouring bands neither overlap nor leave a gap.
    for (int i = 0; i < 7; ++i) {
        // For an area at 0 that is 100 wide, a band is 14.29 and the edges fall at 0, 14, 29, 43,
        // 57, 71, 86 and 100. The bands differ by a pixel in width but still fill the area.
        const auto left = static_cast<int>(std::lround(a.x() + i * band));
        const auto right = static_cast<int>(std::lround(a.x() + (i + 1) * band));
        rt::applyFilterInPlace(p.pixels, QRect(left, top, right - left, bottom - top),
                               Lumivex::PopHDR_RGB(1, i + 2));
    }
    const QRect area = a.toAlignedRect();
    // The sideways blur must follow the colouring, since it is what melts the seven hard bands
    // into each other.
    rt::applyFilterInPlace(p.pixels, area, blur(100 * p.s, 0, kHigh));
    if (p.preview) out.guide = VfxGuide{guideOutline(a), {0, 0}};
    // Grown with 110, ten more than the blur of 100, so that the fade reaches past the smeared
    // ends.
    featherGrown(p, area, 110 * p.s, 10 * p.s, kHigh, v.e);
}

void brightBox(const VfxValues& v, const VfxPass& p, VfxOutcome& out) {
    const QRectF a = areaOf(v, p);
    // All three stops are opaque, so the gradient has no visible slope and the mask simply crops
    // the picture to the area.
    maskWithGradient(p.pixels, true, GradientType::Linear, blackStops({{1, 255}, {1, 255}, {1, 255}}),
                     boxOf(a), SpreadMethod::Pad, a);
    out.filters = {Lumivex::PopHDR_SetBrightness(1, 2 * v.e)};
}

// The rings repeat outwards from the centre of a box that starts at the picture's corner. Changing
// `e` therefore moves the centre, at half of `e` units each way, as well as the spacing.
void rings(const VfxValues& v, const VfxPass& p, VfxOutcome& out) {
    maskWithGradient(p.pixels, true, GradientType::Radial,
                     blackStops({{0, 0}, {v.x / 100, 255 * v.y / 100}, {0, 255}}),
                     boxOf(QRectF(0, 0, p.px() * v.e, p.py() * v.e)), SpreadMethod::Repeat, whole(p.pixels));
    out.filters = {blur(v.w / 2 * p.s, v.w / 2 * p.s, kHigh)};
    out.alpha = v.h / 100;
}

void noise(const VfxValues& v, const VfxPass& p, VfxOutcome& out) {
    rt::PerlinOptions o;
    o.baseX = p.px() * v.x;
    o.baseY = p.py() * v.y;
    // The cast drops the fraction, so 0 to 100 gives 1 to 5 octaves: 10 gives 1.4 and thus 1, and
    // 60 gives 3.4 and thus 3.
    o.octaves = static_cast<int>(1 + v.e / 25);
    // A fixed seed makes the noise depend on the options and the size alone, which is what allows
    // a kept map to be used again.
    o.seed = 0;
    o.stitch = true;
    o.fractalNoise = false;
    o.channels = static_cast<int>(rt::Channel::Red) | static_cast<int>(rt::Channel::Green);
    o.grayScale = false;
    // The key holds the size and the options that vary. Blur and opacity are left out because they
    // do not touch the map. An option that starts to depend on a slider must be added here, or an
    // outdated map would be found.
    const VfxMaps::Key key{
        6,
        nullptr,
        nullptr,
        {double(p.pixels.width()), double(p.pixels.height()), o.baseX, o.baseY, double(o.octaves)}};
    // The store is optional. Without one, the map is made anew in each build.
    rt::PixelBuffer::Ptr map = p.maps ? p.maps->find(key) : nullptr;
    if (!map) {
        map = rt::PixelBuffer::create(p.pixels.width(), p.pixels.height());
        map->perlinNoise(o);
        if (p.maps) p.maps->keep(key, map);
    }
    const rt::Filter d = displacement(map, rt::Channel::Red, rt::Channel::Green, p.px() * v.x, p.py() * v.y);
    const rt::Filter saturation = Lumivex::PopHDR_Saturation(v.e / 50, 0);
    const rt::Filter soft = blur(v.w / 2 * p.s, v.w / 2 * p.s, kHigh);
    // A preview saturates before displacing, the other build displaces first. The blur comes last
    // in both.
    out.filters = p.preview ? rt::FilterList{saturation, d, soft} : rt::FilterList{d, saturation, soft};
    out.alpha = v.h / 100;
}

// Two stripe patterns turned by `w` and by `-w` cross each other, and their difference steers the
// displacement. `e` sets the stripe size and `h` the softness of the map, while `x` and `y` only
// scale the shift: 100 gives 20 units.
void wovenGlass(const VfxValues& v, const VfxPass& p, VfxOutcome& out) {
    const int w = p.pixels.width();
    const int h = p.pixels.height();
    const QRectF stripe(0, 0, p.px() * v.e, p.py() * v.e);
    const StripeRamps forward(boxOf(stripe, v.w));
    const StripeRamps backward(boxOf(stripe, -v.w));
    rt::PixelBuffer::Ptr map =
        rampDifferenceMap(w, h, {backward.red, backward.green}, {forward.red, forward.green});
    // Softens the hard jumps where the repeating ramps start over, before the map is used.
    rt::blurWithEdgesRepeated(*map, rt::BlurFilter{v.h * p.s, v.h * p.s, kHigh});
    out.filters = {
        displacement(map, rt::Channel::Red, rt::Channel::Green, p.px() * v.x / 5, p.py() * v.y / 5)};
}

// The flip of presets 8 and 9 and their two feathering masks.
void mirrorAndFade(const VfxValues& v, const VfxPass& p, VfxOutcome& out) {
    const int w = p.pixels.width();
    const int h = p.pixels.height();
    // Maps y to h - y, so the top row lands at the bottom. The pixels themselves are not flipped
    // here, so the masks below work in unflipped coordinates: the edge that is opaque at the top
    // shows at the bottom.
    out.matrix = QTransform(1, 0, 0, -1, 0, h);
    const QRectF all(0, 0, w, h);
    maskWithGradient(p.pixels, false, GradientType::Linear,
                     blackStops({{1, 0}, {0.5, 255 * v.h / 100}, {0, 255}}), boxOf(all, 90),
                     SpreadMethod::Pad, all);
    // Works on the result of the first mask, so a pixel keeps only what both let through. `w`
    // moves the half-opaque point of this one, `h` that of the linear one.
    maskWithGradient(p.pixels, false, GradientType::Radial,
                     blackStops({{1, 0}, {0.5, 255 * v.w / 100}, {0, 255}}), boxOf(all), SpreadMethod::Pad,
                     all);
}

void mirror(const VfxValues& v, const VfxPass& p, VfxOutcome& out) {
    out.alpha = v.e / 100;
    // A map of one colour displaces all pixels alike, so the picture is shifted rather than
    // warped.
    auto red = rt::PixelBuffer::create(p.pixels.width(), p.pixels.height(), 0xFFFF0000u);
    out.filters = {
        displacement(red, rt::Channel::Red, rt::Channel::Red, 2 * v.x * p.px(), -2 * v.y * p.py())};
    mirrorAndFade(v, p, out);
}

void curvedMirror(const VfxValues& v, const VfxPass& p, VfxOutcome& out) {
    const int w = p.pixels.width();
    const int h = p.pixels.height();
    // White has full red, the same as the centre of the ellipse, so any corner the ellipse leaves
    // uncovered still has a defined shift.
    auto map = rt::PixelBuffer::create(w, h, rt::kOpaqueWhite);
    // The box reaches `e` units past the picture on each side, so a larger `e` gives a flatter
    // curve within the picture.
    const QRectF box(-v.e * p.px(), -v.e * p.py(), w + 2 * v.e * p.px(), h + 2 * v.e * p.py());
    rt::Graphics ellipse;
    ellipse.beginGradientFill(GradientType::Radial, {{0xFF0000, 1, 0}, {0x000000, 1, 255}}, boxOf(box),
                              SpreadMethod::Reflect);
    ellipse.drawEllipse(box.x(), box.y(), box.width(), box.height());
    ellipse.endFill();
    rt::paintGraphics(ellipse, *map, QTransform(), map->rect());
    map->touch();
    out.filters = {
        displacement(map, rt::Channel::Red, rt::Channel::Red, 2 * v.x * p.px(), -2 * v.y * p.py())};
    mirrorAndFade(v, p, out);
}

} // namespace

// The pointer leads into a constant table and stays valid. Numbers outside the table give null,
// which callers must check.
const VfxDefaults* vfxDefaults(int preset) {
    if (preset < 0 || preset >= kVfxPresetCount) return nullptr;
    return &kDefaults[static_cast<std::size_t>(preset)];
}

QStringList vfxPresetNames() {
    return {QStringLiteral("Vignette"),      QStringLiteral("Stripes"),     QStringLiteral("Motion Blur"),
            QStringLiteral("Rainbow"),       QStringLiteral("Bright Box"),  QStringLiteral("Rings"),
            QStringLiteral("Noise"),         QStringLiteral("Woven Glass"), QStringLiteral("Mirror"),
            QStringLiteral("Curved Mirror"), QStringLiteral("Sphere"),      QStringLiteral("Crystallize"),
            QStringLiteral("Twirl"),         QStringLiteral("Zigzag"),      QStringLiteral("Lens"),
            QStringLiteral("Checker Glass")};
}

QStringList vfxFadeNames() {
    return {QStringLiteral("None"),           QStringLiteral("Radial Fade"), QStringLiteral("Linear Fade"),
            QStringLiteral("Linear Fade In"), QStringLiteral("Radial Hole"), QStringLiteral("Hard Dots"),
            QStringLiteral("Rimmed Dots"),    QStringLiteral("Soft Dots")};
}

// Turns slider amounts into the range a preset works with; presets without a case pass unchanged.
// For preset 14, `e` 50 becomes about 16.7 and `w` 50 becomes 51, so its width is not zero even
// with the slider at 0.
VfxValues vfxAdjusted(int preset, VfxValues v) {
    switch (preset) {
    case 9:
        v.e += 20;
        break;
    case 10:
    case 12:
    case 13:
        v.e /= 2;
        v.h /= 2;
        break;
    case 11:
        v.h /= 2;
        break;
    case 14:
        v.e /= 3;
        v.w += 1;
        break;
    default:
        break;
    }
    return v;
}

// The pairs are alpha first, then ratio from 0 to 255. The colour is black throughout because
// masks use the alpha alone: {0.5, 127.5} is a half-opaque stop in the middle.
std::vector<rt::GradientStop> blackStops(std::initializer_list<std::pair<double, double>> alphaAtRatio) {
    std::vector<rt::GradientStop> stops;
    for (const auto& [alpha, ratio] : alphaAtRatio)
        stops.push_back({0, alpha, ratio});
    return stops;
}

rt::Graphics guideOutline(QRectF rect) {
    rt::Graphics g;
    g.lineStyle(1, 0xFF0000);
    g.drawRect(rect.x(), rect.y(), rect.width(), rect.height());
    return g;
}

VfxOutcome runVfxPreset(int preset, const VfxValues& v, const VfxPass& pass, const VfxPictures& pictures) {
    using Block = void (*)(const VfxValues&, const VfxPass&, VfxOutcome&);
    // The position in this table is the preset number, so the order must match the names and the
    // defaults.
    static constexpr std::array<Block, 10> kBlocks{vignette, stripes, areaMotionBlur, rainbow, brightBox,
                                                   rings,    noise,   wovenGlass,     mirror,  curvedMirror};
    // A number outside the presets, such as -1, returns this outcome as it is and leaves the
    // pixels untouched.
    VfxOutcome out;
    if (preset >= 0 && preset < static_cast<int>(kBlocks.size()))
        kBlocks[static_cast<std::size_t>(preset)](v, pass, out);
    else if (preset >= static_cast<int>(kBlocks.size()) && preset < kVfxPresetCount)
        out = runVfxWarpPreset(preset, v, pass, pictures);
    return out;
}

} // namespace lumivex
