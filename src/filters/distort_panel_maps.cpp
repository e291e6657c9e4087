/*
 * Builds the displacement filter for one distort pass. distortFilter picks the map by effect
 * number: a drawn one from radialMap, waveMap or stripeMap, or a built-in picture placed by
 * placePictureMap. It then sets the scales from the degree and the canvas size, so that preview
 * and document passes distort in proportion. Nothing is kept between calls; the result depends on
 * the DistortPass and, for some effects, on a picture in the install folder.
 */
#include "filters/distort_panel_maps.h"

#include "effects/base_difference_map.h"
#include "runtime/draw/Gradient.h"
#include "shell/resize_bitmap.h"

#include <array>
#include <cmath>
#include <vector>

namespace lumivex {

namespace {

using rt::Channel;
using rt::DisplacementMode;

constexpr int kBlurHighQuality = 3;

void blurInPlace(rt::PixelBuffer& map, double amount) {
    map.applyFilter(map, map.rect(), QPoint(0, 0), rt::BlurFilter{amount, amount, kBlurHighQuality});
}

// 255 at the start of every period, falling to 0 at its end.
std::vector<int> fallingRamp(int length, double period) {
    // Samples are taken at pixel centres. With a period of 10, pixel 0 reads 0.05, pixel 9 reads
    // 0.95, and pixel 10 reads 1.05, which Repeat brings back to 0.05.
    std::vector<int> ramp(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        ramp[static_cast<std::size_t>(i)] =
            255 - rt::gradientIndex(rt::applySpread((i + 0.5) / period, rt::SpreadMethod::Repeat));
    return ramp;
}

DisplacementMode modeOfTarget(int target) {
    // The numbers are the TargetLayer values that the panel passes in: 2 is the texture, 3 the
    // text, and the photo takes the default.
    switch (target) {
    case 2:
        return DisplacementMode::Wrap;
    case 3:
        return DisplacementMode::Ignore;
    default:
        return DisplacementMode::Clamp;
    }
}

// The difference map of a built-in picture, its longer side fitted to the canvas's longer side and
// centred on the canvas.
bool placePictureMap(rt::DisplacementMapFilter& filter, const DistortPass& pass, const QString& name,
                     double blur) {
    rt::PixelBuffer::Ptr difference = builtInDifferenceMap(pass.installFolder, name);
    if (!difference) return false;
    const double longer = pass.width > pass.height ? pass.width : pass.height;
    rt::PixelBuffer::Ptr fitted = resizeBitmap(*difference, longer, longer);
    // The source is released only after the resize has read it. The blur follows the resize, so
    // its amount counts in canvas pixels.
    difference->dispose();
    if (blur > 0) blurInPlace(*fitted, blur);
    filter.mapBitmap = fitted;
    // On an 800 by 600 canvas a square picture becomes 800 by 800 and starts at (0, -100). The
    // floor matters for negative positions: at height 601 it turns -99.5 into -100, where the cast
    // alone would give -99.
    filter.mapPoint = QPoint(static_cast<int>(std::floor(pass.width / 2 - fitted->width() / 2.0)),
                             static_cast<int>(std::floor(pass.height / 2 - fitted->height() / 2.0)));
    filter.componentX = Channel::Red;
    filter.componentY = Channel::Green;
    return true;
}

} // namespace

rt::PixelBuffer::Ptr radialMap(int width, int height) {
    const std::array<rt::GradientStop, 2> stops{{{0xFF0000, 1, 0}, {0x000000, 1, 255}}};
    // The box is twice the canvas and centred on it, so the gradient reaches its end a full width
    // or height from the centre. Inside the canvas r is 0.5 at the middle of an edge and about
    // 0.71 in a corner, so red does not fall to 0.
    const rt::GradientBox box{2.0 * width, 2.0 * height, 0, -width / 2.0, -height / 2.0};
    const rt::GradientPaint paint(rt::GradientType::Radial, stops, box, rt::SpreadMethod::Reflect);
    auto map = rt::PixelBuffer::create(width, height, rt::kOpaqueBlack);
    for (int y = 0; y < map->height(); ++y) {
        std::uint32_t* row = map->row(y);
        for (int x = 0; x < map->width(); ++x)
            row[x] = paint.colorAt(x + 0.5, y + 0.5) | 0xFF000000u;
    }
    map->touch();
    return map;
}

rt::PixelBuffer::Ptr waveMap(int width, int height, double blurScale) {
    auto map = rt::PixelBuffer::create(width, height, rt::kOpaqueBlack);
    // A period of a tenth of the side gives ten teeth along each axis, whatever the canvas size.
    const std::vector<int> rx = fallingRamp(map->width(), map->width() / 10.0);
    const std::vector<int> ry = fallingRamp(map->height(), map->height() / 10.0);
    for (int y = 0; y < map->height(); ++y) {
        std::uint32_t* row = map->row(y);
        const int vy = ry[static_cast<std::size_t>(y)];
        for (int x = 0; x < map->width(); ++x) {
            const int vx = rx[static_cast<std::size_t>(x)];
            row[x] = mapPixel(halfDifference(vx, vy), halfDifference(vy, vx));
        }
    }
    map->touch();
    // The blur shrinks with the preview: at a blurScale of 0.5 it is 10 instead of 20, which keeps
    // the waves equally soft in both passes.
    blurInPlace(*map, 20 * blurScale);
    return map;
}

rt::PixelBuffer::Ptr stripeMap(int width, int height, double band) {
    const std::array<rt::GradientStop, 2> stops{{{0x000000, 1, 0}, {0xFF0000, 1, 255}}};
    const rt::GradientTable table = rt::GradientTable::build(stops);
    auto map = rt::PixelBuffer::create(width, height, rt::kOpaqueBlack);
    for (int y = 0; y < map->height(); ++y) {
        // With a band of 10, row 0 reads 0.05, row 9 reads 0.95, and row 10 reads 1.05, which
        // Reflect folds back to 0.95. A band of 0, as from a text height of 0, skips the division
        // and gives a black map.
        const double t = band > 0 ? rt::applySpread((y + 0.5) / band, rt::SpreadMethod::Reflect) : 0.0;
        map->fillRect(QRect(0, y, map->width(), 1), rt::unpremultiply(table.at(rt::gradientIndex(t))));
    }
    return map;
}

std::optional<rt::DisplacementMapFilter> distortFilter(const DistortPass& pass) {
    // u and v are one percent of the canvas sides, so the scales below are shares of the canvas.
    // In effects 1 to 8 degree 0 makes both scales 0; effect 9 still has a scale there.
    const double u = pass.width / 100;
    const double v = pass.height / 100;
    const int d = pass.degree;
    const int w = static_cast<int>(pass.width);
    const int h = static_cast<int>(pass.height);
    rt::DisplacementMapFilter f;
    f.color = 0;
    f.alpha = 0;
    switch (pass.effect) {
    case 1:
    case 2:
        f.mapBitmap = radialMap(w, h);
        f.componentX = f.componentY = Channel::Red;
        f.scaleX = pass.effect == 2 ? d / 2.0 * u : 0;
        f.scaleY = pass.effect == 1 ? d / 2.0 * v : 0;
        f.mode = modeOfTarget(pass.target);
        return f;
    case 3:
    case 4:
        if (!placePictureMap(f, pass, pass.effect == 3 ? QStringLiteral("Mosaic") : QStringLiteral("ripple"),
                             0))
            return std::nullopt;
        f.scaleX = d * u;
        f.scaleY = d * v;
        f.mode = DisplacementMode::Ignore;
        return f;
    case 5:
    case 6:
        f.mapBitmap = waveMap(w, h, pass.blurScale);
        f.componentX = f.componentY = Channel::Green;
        f.scaleX = pass.effect == 6 ? d / 5.0 * u : 0;
        f.scaleY = pass.effect == 5 ? d / 5.0 * v : 0;
        f.mode = modeOfTarget(pass.target);
        return f;
    case 7: {
        if (!placePictureMap(f, pass, QStringLiteral("ZigZag"), 10 * pass.blurScale)) return std::nullopt;
        // Whole-number division: degree 7 gives 3 and degree 1 gives 0, unlike the d / 2.0 of
        // effects 1 and 2.
        const int half = d / 2;
        f.scaleX = half * u;
        f.scaleY = half * v;
        f.mode = DisplacementMode::Clamp;
        return f;
    }
    case 8: {
        if (!placePictureMap(f, pass, d >= 0 ? QStringLiteral("twirl") : QStringLiteral("twirl2"),
                             10 * pass.blurScale))
            return std::nullopt;
        // The sign has already chosen the picture, so only the size counts here: degrees -40 and
        // 40 both give 20.
        const int t = std::abs(d) / 2;
        f.scaleX = t * u;
        f.scaleY = t * v;
        f.mode = DisplacementMode::Clamp;
        return f;
    }
    case 9: {
        const bool onText = pass.target == 3;
        const double u2 = onText ? pass.textWidth / 100 : u;
        const double v2 = onText ? pass.textHeight / 100 : v;
        // The degree's size sets the band and its sign the axis. On a canvas 600 high, degree 20
        // gives bands of 81 * 6 = 486 and scaleY 60; degree -20 has the same bands but moves along
        // x. Text measures by its own size instead.
        f.mapBitmap = stripeMap(w, h, (101 - std::abs(d)) * v2);
        f.componentX = f.componentY = Channel::Red;
        f.scaleX = d < 0 ? 10 * u2 : 0;
        f.scaleY = d >= 0 ? 10 * v2 : 0;
        f.mode = DisplacementMode::Ignore;
        return f;
    }
    default:
        return std::nullopt;
    }
}

} // namespace lumivex
