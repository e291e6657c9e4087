/*
 * Holds the two tables that let one set of code serve both the light and smoke layers, and the
 * steps that turn a source picture into a canvas member. A picture is turned, sized by a
 * percentage, scaled for its canvas and cut to the window the canvas can show. The place has to be
 * computed first: the window is chosen from it, and the member is then positioned by the same
 * value. The elliptical fade works on the finished pixels in place, before they are handed to a
 * member.
 */
#include "effects/lens_resize_bitmap.h"
#include "effects/light_smoke.h"
#include "runtime/draw/AlphaMask.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumivex {

namespace {

using rt::BlendMode;

// Returns an index into the layer's `blends`, not a mode: 1 is Add and 0 is Normal in the light
// table.
int lightBlendAtPreset(int preset) {
    return preset == 4 ? 0 : 1; // the rainbow arc sits on transparency and shows as it is
}
int smokeBlendAtPreset(int) {
    return 0;
}
// With 21 presets, the soft edge goes to indices 0, 3 and 9 to 20.
bool lightSoftEdge(int preset) {
    return preset == 0 || preset == 3 || preset >= 9;
}
bool noSoftEdge(int) {
    return false;
}

// Turn-list index to clockwise quarter turns: none, 180°, +90°, −90°.
constexpr std::array<int, 4> kQuarterTurns{0, 2, 1, 3};

} // namespace

// Built on the first call and kept for the rest of the program, so the reference may be stored.
// The order of `blends` is also the order of the panel's blend list; moving an entry changes what
// the indices from `lightBlendAtPreset` mean.
const OverlayLayer& lightLayer() {
    static const OverlayLayer layer{
        "Light",
        21,
        "Light Effects",
        2,
        {BlendMode::Normal, BlendMode::Add, BlendMode::Lighten, BlendMode::Overlay, BlendMode::Screen},
        lightBlendAtPreset,
        lightSoftEdge,
        &Lumivex::Light_Effectschange,
        &Lumivex::PopLight,
        &Lumivex::PopLight_EffectsList,
        &Lumivex::PopLight_Size,
        &Lumivex::PopLight_X,
        &Lumivex::PopLight_Y,
        &Lumivex::PopLight_rotation,
        &Lumivex::PopLight_BlendMode,
        &Lumivex::Light_Bitmap_Small,
        &Lumivex::Light_Bitmap_Large,
        &Lumivex::Light_Small_myFilters,
        &Lumivex::Light_Large_myFilters,
    };
    return layer;
}

const OverlayLayer& smokeLayer() {
    static const OverlayLayer layer{
        "Smoke",
        16,
        "Smoke Effects",
        3,
        {BlendMode::Normal, BlendMode::Add, BlendMode::Overlay, BlendMode::Screen, BlendMode::Multiply},
        smokeBlendAtPreset,
        noSoftEdge,
        &Lumivex::Smoke_Effectschange,
        &Lumivex::PopSmoke,
        &Lumivex::PopSmoke_EffectsList,
        &Lumivex::PopSmoke_Size,
        &Lumivex::PopSmoke_X,
        &Lumivex::PopSmoke_Y,
        &Lumivex::PopSmoke_rotation,
        &Lumivex::PopSmoke_BlendMode,
        &Lumivex::Smoke_Bitmap_Small,
        &Lumivex::Smoke_Bitmap_Large,
        &Lumivex::Smoke_Small_myFilters,
        &Lumivex::Smoke_Large_myFilters,
    };
    return layer;
}

double narrowCanvasSize(int documentWidth) {
    if (documentWidth <= 0 || documentWidth >= 750) return 0;
    double k = std::trunc((750.0 / documentWidth) * 20);
    if (k > 100) k = 90;
    return -k;
}

BlendMode overlayBlend(const OverlayLayer& layer, int index) {
    // A list with nothing selected has index −1, which must not reach the array.
    if (index < 0 || index >= static_cast<int>(layer.blends.size())) return BlendMode::Normal;
    return layer.blends[static_cast<std::size_t>(index)];
}

namespace {

// The turned copy, or null when the turn index turns nothing.
rt::PixelBuffer::Ptr turnedCopy(const rt::PixelBuffer& source, int turn) {
    // Index 2 looks up 1, a single clockwise quarter turn. Index 0 and anything outside the table
    // give 0, and the null result tells the caller to use the source itself, which saves a copy.
    const int quarterTurns = turn >= 1 && turn <= 3 ? kQuarterTurns[static_cast<std::size_t>(turn)] : 0;
    return quarterTurns ? source.rotatedQuarterTurns(quarterTurns) : nullptr;
}

// The sides that `size` percent asks of a tw × th picture.
QSizeF sizedTarget(double tw, double th, double size) {
    // Both branches come to side × (1 + size / 100): a 400 × 300 picture becomes 280 × 210 at −30
    // and 1200 × 900 at 200.
    if (size < 0) return {tw - std::abs(size) * (tw / 100), th - std::abs(size) * (th / 100)};
    return {tw + size * (tw / 100), th + size * (th / 100)};
}

rt::PixelBuffer::Ptr sizedCopy(const rt::PixelBuffer& t, double size) {
    const QSizeF target = sizedTarget(t.width(), t.height(), size);
    return Lens_resizeBitmap(t, target.width(), target.height());
}

} // namespace

rt::PixelBuffer::Ptr turnedAndSized(const rt::PixelBuffer& source, int turn, double size) {
    const rt::PixelBuffer::Ptr turned = turnedCopy(source, turn);
    return sizedCopy(turned ? *turned : source, size);
}

rt::PixelBuffer::Ptr overlayPicture(const rt::PixelBuffer& source, int turn, double size, double scale) {
    rt::PixelBuffer::Ptr picture = turnedAndSized(source, turn, size);
    if (scale == 1.0) return picture;
    // Scaling starts from the sized picture's actual sides, not from the exact percentage target.
    // `shownOverlayPicture` takes the same two steps, so both arrive at the same picture size.
    return Lens_resizeBitmap(*picture, picture->width() * scale, picture->height() * scale);
}

MemberPlace overlayPlace(const rt::Canvas& canvas, double x, double y) {
    const double w = canvas.canvasWidth();
    const double h = canvas.canvasHeight();
    return {QSize(canvas.canvasWidth(), canvas.canvasHeight()), QPointF(w / 100 * x, h / 100 * y)};
}

// Works in the picture's own coordinates, where the canvas starts at minus the place. For a
// picture 5000 px wide placed at x = −1000 on an 800 × 600 canvas, the margin is 1024, left is −24
// and right is 2824, so columns 0 to 2823 are kept.
QRect shownWindow(QSize picture, const MemberPlace& place) {
    const QRect whole(QPoint(0, 0), picture);
    // The strongest filter a panel lays at document scale reaches under 700 px; a large canvas gets as much
    // room again as its own size.
    const double margin = std::max({1024, place.canvas.width(), place.canvas.height()});
    const double left = std::floor(-place.at.x() - margin);
    const double top = std::floor(-place.at.y() - margin);
    const double right = std::ceil(place.canvas.width() - place.at.x() + margin);
    const double bottom = std::ceil(place.canvas.height() - place.at.y() + margin);
    // Clamping comes before the cast because a double outside the range of int has no defined
    // conversion. `high` must not be negative.
    auto within = [](double v, int high) { return static_cast<int>(std::clamp(v, 0.0, double(high))); };
    // A QRect made from two points includes its bottom-right corner, hence the −1. When both edges
    // clamp to the same value the rectangle comes out empty.
    const QRect shown(QPoint(within(left, picture.width()), within(top, picture.height())),
                      QPoint(within(right, picture.width()) - 1, within(bottom, picture.height()) - 1));
    if (shown.isEmpty()) return QRect(0, 0, 1, 1); // nowhere in sight: one pixel that never shows
    return shown & whole;
}

namespace {

// Asks for the fitted size first, so that the window can be chosen before any large buffer is
// made.
MemberPicture shownFit(const rt::PixelBuffer& source, double width, double height, const MemberPlace& place) {
    const PixelSize fit = lensFitSize(source.width(), source.height(), width, height);
    const QSize pictureSize(fit.width, fit.height);
    // With no fitted area there is nothing to cut a window from. The result then describes itself
    // as whole, and `addOverlayMember` sets no window for it.
    if (fit.width <= 0 || fit.height <= 0) {
        rt::PixelBuffer::Ptr none = Lens_resizeBitmap(source, width, height);
        return {none, none->rect().size(), none->rect()};
    }
    const QRect window = shownWindow(pictureSize, place);
    return {Lens_resizeBitmap(source, width, height, window), pictureSize, window};
}

} // namespace

MemberPicture shownOverlayPicture(const rt::PixelBuffer& source, int turn, double size, double scale,
                                  const MemberPlace& place) {
    const rt::PixelBuffer::Ptr turned = turnedCopy(source, turn);
    const rt::PixelBuffer& t = turned ? *turned : source;
    // At scale 1 the size step is the last one and can be windowed directly. Otherwise the sized
    // picture is made whole and only the scaling is windowed.
    if (scale == 1.0) {
        const QSizeF target = sizedTarget(t.width(), t.height(), size);
        return shownFit(t, target.width(), target.height(), place);
    }
    // The size step alone stays within a few times the source; only the scale for a canvas is unbounded.
    const rt::PixelBuffer::Ptr sized = sizedCopy(t, size);
    return shownFit(*sized, sized->width() * scale, sized->height() * scale, place);
}

std::shared_ptr<rt::Bitmap> addOverlayMember(rt::Canvas& canvas, MemberPicture picture, BlendMode blend,
                                             const MemberPlace& place) {
    const bool whole = picture.window == QRect(QPoint(0, 0), picture.pictureSize);
    auto member = rt::Bitmap::create(std::move(picture.pixels));
    if (!whole) member->setWindow(picture.pictureSize, picture.window.topLeft());
    member->setBlendMode(blend);
    // The position is that of the whole picture's corner, even for a windowed member; the window's
    // offset travels separately through `setWindow`.
    member->setPosition(place.at.x(), place.at.y());
    canvas.addChild(member);
    return member;
}

// The gradient box spans the whole picture and is shifted back by the window's origin. For a 2000
// × 1000 picture with a window starting at (300, 100), the centre falls on window pixel (700,
// 400). Stop 204 of 255 is the 80 % radius, and Pad carries the zero alpha on beyond the ellipse.
void fadeEllipticalEdge(rt::PixelBuffer& pixels, QSize picture, QPoint origin) {
    const double w = picture.width();
    const double h = picture.height();
    const std::array<rt::GradientStop, 3> stops{{{0x000000, 1, 0}, {0x000000, 1, 204}, {0x000000, 0, 255}}};
    rt::maskWithGradient(pixels,
                         rt::GradientPaint(rt::GradientType::Radial, stops,
                                           rt::GradientBox{w, h, 0, double(-origin.x()), double(-origin.y())},
                                           rt::SpreadMethod::Pad));
}

void fadeEllipticalEdge(rt::PixelBuffer& pixels) {
    fadeEllipticalEdge(pixels, pixels.rect().size(), QPoint(0, 0));
}

// Needs `pixels` to be set, so it has to run before the picture is moved into `addOverlayMember`.
void fadeEllipticalEdge(MemberPicture& picture) {
    fadeEllipticalEdge(*picture.pixels, picture.pictureSize, picture.window.topLeft());
}

} // namespace lumivex
