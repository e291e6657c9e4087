/*
 * Builds the presets that bend the picture through a displacement map, numbers 10 to 15. The first
 * four warp a square patch with a map made from two given pictures, preset 14 draws its own lens
 * map, and preset 15 covers the whole picture with a checker of ramps. The displacement is
 * returned as a filter for the caller to apply, while the patch and lens presets also mask the
 * pixels in place. Map and masks start from the same rounded corner, so they stay aligned.
 */
#include "effects/base_difference_map.h"
#include "effects/vfx_layer.h"
#include "runtime/draw/AlphaMask.h"
#include "runtime/filters/FilterInPlace.h"
#include "shell/resize_bitmap.h"

#include <QtMath>
#include <cmath>

namespace lumivex {

namespace {

using rt::Channel;
using rt::GradientBox;
using rt::GradientType;
using rt::SpreadMethod;

constexpr int kHigh = 3;

rt::BlurFilter blur(double size) {
    return rt::BlurFilter{size, size, kHigh};
}

// Rounded once to whole pixels and shared by map, masks and guide: 25 units of 8.5 are 212.5 and
// become 213.
QPoint cornerOf(const VfxValues& v, const VfxPass& p) {
    return QPoint(static_cast<int>(std::lround(v.x * p.px())), static_cast<int>(std::lround(v.y * p.py())));
}

// Leaves only the pixels inside `r`'s inscribed ellipse, fading outwards from half its radius.
void featherRect(rt::PixelBuffer& pixels, QRect r, bool clearing) {
    const rt::GradientPaint feather(
        GradientType::Radial, blackStops({{1, 0}, {1, 127.5}, {0, 255}}),
        GradientBox{double(r.width()), double(r.height()), 0, double(r.x()), double(r.y())},
        SpreadMethod::Pad);
    rt::maskWithGradient(pixels, feather, r, clearing);
}

// Sphere, crystallize, twirl and zigzag: a square patch warped through a difference map and feathered.
VfxOutcome warpPatch(int preset, const VfxValues& v, const VfxPass& p, const VfxPictures& pictures) {
    VfxOutcome out;
    const QPoint at = cornerOf(v, p);
    const bool narrow = p.pixels.width() < p.pixels.height();
    // Both sides use the unit of the picture's shorter side, which keeps the patch square. The
    // added 1 leaves a patch of one unit when `w` is 0: with `w` 50 and a unit of 8, the side is
    // 408.
    const double d = (1 + v.w) * (narrow ? p.px() : p.py());
    rt::PixelBuffer::Ptr map;
    // A side below one pixel leaves no patch: no filter, and the masks below clear the whole member.
    if (d >= 1 && pictures.base && pictures.effect) {
        const double mapBlur = preset == 10 || preset == 12 ? 30 * p.s : 0;
        // Position, strength and softness are missing from the key because they act on the filter
        // and the masks, not on the map. Moving the patch can thus use the kept map again.
        const VfxMaps::Key key{preset, pictures.effect, pictures.base, {d, mapBlur}};
        if (p.maps) map = p.maps->find(key);
        if (!map) {
            rt::PixelBuffer::Ptr difference = BaseDifferenceMap(*pictures.effect, *pictures.base);
            map = resizeBitmap(*difference, d, d);
            // The full-size difference is only needed for the resize, so it is released at once,
            // and not before.
            difference->dispose();
            if (mapBlur > 0) rt::blurWithEdgesRepeated(*map, blur(mapBlur));
            // Kept after the blur, so a map that is found is already finished and must not be
            // blurred again.
            if (p.maps) p.maps->keep(key, map);
        }
        out.filters = {rt::DisplacementMapFilter{map, at, Channel::Red, Channel::Green, p.px() * v.e,
                                                 p.py() * v.e, rt::DisplacementMode::Ignore, 0, 0}};
    }
    // Takes the size from the map itself, since `d` may have a fraction and the map has whole
    // pixels. Without a map the rectangle is empty.
    const QRect r0 = map ? QRect(at, map->rect().size()) : QRect(at, QSize(0, 0));
    rt::applyFilterInPlace(p.pixels, r0, blur(v.h * p.s));
    if (p.preview && map) out.guide = VfxGuide{guideOutline(QRectF(r0)), {0, 0}};
    // The outer margin grows with the strength `e`, the inner one does not. With `e` 27, `h` 0 and
    // scale 1 they are 10.4 and 5.
    const double outer = (5 + v.e / 5) * p.s + v.h * p.s;
    const double inner = 5 * p.s + v.h * p.s;
    // Only this first feather clears the rest of the picture. The next two work on what it left
    // and steepen the fade towards the patch's edge.
    featherRect(p.pixels, rt::PixelBuffer::generateFilterRect(r0, blur(outer)), true);
    featherRect(p.pixels, r0, false);
    featherRect(p.pixels, rt::PixelBuffer::generateFilterRect(r0, blur(inner)), false);
    return out;
}

// The lens map: a disc whose red falls from left to right and whose blue falls from top to bottom.
rt::PixelBuffer::Ptr lensMap(int r) {
    const double side = 2.0 * r;
    // Starts as middle grey, so that the area around the disc causes next to no displacement.
    auto map = rt::PixelBuffer::create(side, side, 0xFF7F7F7Fu);
    auto down = rt::PixelBuffer::create(side, side, 0xFF7F7F7Fu);
    const auto disc = [r, side](rt::PixelBuffer& into, std::uint32_t colour, double turn) {
        rt::Graphics g;
        g.beginGradientFill(GradientType::Linear, {{colour, 1, 0}, {0x000000, 1, 255}},
                            GradientBox{side, side, turn, 0, 0});
        g.drawCircle(r, r, r);
        g.endFill();
        rt::paintGraphics(g, into, QTransform(), into.rect());
        into.touch();
    };
    disc(*map, 0xFF0000, 0);
    disc(*down, 0x0000FF, M_PI / 2);
    // The discs are opaque, so painting both into one picture would wipe out the first. The second
    // is drawn apart and only its blue is taken over.
    map->copyChannel(*down, down->rect(), {0, 0}, Channel::Blue, Channel::Blue);
    down->dispose();
    return map;
}

// A disc about `c` filled with a radial gradient whose ellipse has the given half-axes.
void maskDisc(rt::PixelBuffer& pixels, QPointF c, double radius, double halfWidth, double halfHeight,
              double n) {
    // The half-axes turn negative when the shift exceeds the radius. With a radius of 50 and a
    // shift of 120, 50 - 60 gives -10, and the gradient is built with 10.
    const double hw = std::abs(halfWidth);
    const double hh = std::abs(halfHeight);
    rt::Graphics mask;
    rt::addClearingRect(mask, pixels.width(), pixels.height());
    // The mask stays opaque up to ratio `n` and then fades to the rim: 204 puts the start of the
    // fade at 80 percent of the way.
    mask.beginGradientFill(GradientType::Radial, blackStops({{1, 0}, {1, n}, {0, 255}}),
                           GradientBox{2 * hw, 2 * hh, 0, c.x() - hw, c.y() - hh});
    mask.drawCircle(c.x(), c.y(), radius);
    mask.endFill();
    rt::maskWithDrawing(pixels, mask);
}

VfxOutcome lens(const VfxValues& v, const VfxPass& p) {
    VfxOutcome out;
    const double pm = (p.px() + p.py()) / 2;
    // The diameter uses the mean of both units, so the lens stays round in a picture of any shape.
    // With `w` 51 and units 8 and 6, 178.5 is cut to 178.
    const int r = static_cast<int>(std::floor(v.w * pm / 2));
    if (r < 1) {
        // A lens of no radius: every pixel lies outside its disc.
        rt::Graphics clearing;
        rt::addClearingRect(clearing, p.pixels.width(), p.pixels.height());
        rt::maskWithDrawing(p.pixels, clearing);
        return out;
    }
    const QPoint at = cornerOf(v, p);
    const double qx = p.px() * v.e;
    const double qy = p.py() * v.e;
    out.filters = {rt::DisplacementMapFilter{lensMap(r), at, Channel::Red, Channel::Blue, qx, qy,
                                             rt::DisplacementMode::Ignore, 0, 0}};
    const QPointF c(at.x() + r, at.y() + r);
    maskDisc(p.pixels, c, r, r - qx / 2, r - qy / 2, 204);
    maskDisc(p.pixels, c, r + 10 * p.s, r - qx / 2 + 5 * p.s, r - qy / 2 + 5 * p.s, 204);
    // `h` sets where this last fade begins: 0 gives ratio 255, which adds no fade, and 100 gives
    // 0, so the fade starts at the centre.
    maskDisc(p.pixels, c, r, r - qx / 2, r - qy / 2, 255 * (1 - v.h / 100));
    if (p.preview) {
        rt::Graphics circle;
        circle.lineStyle(1, 0xFF0000);
        circle.drawCircle(r, r, r);
        // The circle is drawn around its own (r, r), and the offset carries it to the lens's
        // corner.
        out.guide = VfxGuide{std::move(circle), QPointF(at)};
    }
    return out;
}

VfxOutcome checkerGlass(const VfxValues& v, const VfxPass& p) {
    const int w = p.pixels.width();
    const int h = p.pixels.height();
    // Half of `e`, because the Reflect spread runs each ramp forth and back: a full period is `e`
    // units, with no jump between the tiles.
    const double lx = p.px() * v.e / 2;
    const double ly = p.py() * v.e / 2;
    const GradientBox across{lx, ly, 0, 0, 0};
    const GradientBox down{lx, ly, M_PI / 2, 0, 0};
    const std::vector<rt::GradientStop> red{{0xFF0000, 1, 0}, {0x000000, 1, 255}};
    const std::vector<rt::GradientStop> green{{0x00FF00, 1, 0}, {0x000000, 1, 255}};
    const auto ramp = [](const std::vector<rt::GradientStop>& stops, const GradientBox& box) {
        return rt::GradientPaint(GradientType::Linear, stops, box, SpreadMethod::Reflect);
    };
    const rt::GradientPaint redAcross = ramp(red, across), redDown = ramp(red, down);
    const rt::GradientPaint greenAcross = ramp(green, across), greenDown = ramp(green, down);
    rt::PixelBuffer::Ptr map = rampDifferenceMap(w, h, {redAcross, greenDown}, {redDown, greenAcross});
    // The two softness amounts act separately, `w` sideways and `h` up and down. This preset
    // leaves the pixels alone and works through its filter only.
    rt::blurWithEdgesRepeated(*map, rt::BlurFilter{v.w * p.s, v.h * p.s, kHigh});
    VfxOutcome out;
    out.filters = {rt::DisplacementMapFilter{map,
                                             {0, 0},
                                             Channel::Red,
                                             Channel::Green,
                                             p.px() * v.x / 5,
                                             p.py() * v.y / 5,
                                             rt::DisplacementMode::Clamp,
                                             0,
                                             0}};
    return out;
}

} // namespace

// Names the picture that presets 10 to 13 warp with. Null means that the preset needs none.
const char* vfxEffectPicture(int preset) {
    switch (preset) {
    case 10:
        return "sphererized";
    case 11:
        return "crystallize";
    case 12:
        return "twirl";
    case 13:
        return "ZigZag";
    default:
        return nullptr;
    }
}

VfxOutcome runVfxWarpPreset(int preset, const VfxValues& v, const VfxPass& pass,
                            const VfxPictures& pictures) {
    if (preset >= 10 && preset <= 13) return warpPatch(preset, v, pass, pictures);
    if (preset == 14) return lens(v, pass);
    if (preset == 15) return checkerGlass(v, pass);
    // Any other number gives an empty outcome, with the pixels unchanged.
    return {};
}

} // namespace lumivex
