/*
 * Holds the constant tables of the light and smoke layers and the pixel work that turns a source
 * picture into a canvas member. A picture is turned first, then sized, then scaled for its canvas;
 * the soft edge and the placing are separate calls that follow. Apart from the two static tables,
 * nothing here keeps state between calls.
 */
#include "effects/lens_resize_bitmap.h"
#include "effects/light_smoke.h"
#include "runtime/draw/AlphaMask.h"

#include <array>
#include <cmath>

namespace lumivex {

namespace {

using rt::BlendMode;

int lightBlendAtPreset(int preset) {
    return preset == 4 ? 0 : 1; // the rainbow arc sits on transparency and shows as it is
}
int smokeBlendAtPreset(int) {
    return 0;
}
// Indices 0, 3 and 9 up fade, which are files 1, 4 and 10 to 21; −1, no preset, does not.
bool lightSoftEdge(int preset) {
    return preset == 0 || preset == 3 || preset >= 9;
}
bool noSoftEdge(int) {
    return false;
}

// Turn-list index to clockwise quarter turns: none, 180°, +90°, −90°.
constexpr std::array<int, 4> kQuarterTurns{0, 2, 1, 3};

} // namespace

// Values match OverlayLayer's fields by position, and size, x and y share a type, so swapping two
// of them still compiles. The static gives the layer one address, which openOverlayPanel and
// PhotoFile_Uncompress compare to tell light from smoke.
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
    // At 500 px, 750 / 500 × 20 is 30, so the Size starts at −30. At 100 px it is 150, over the
    // limit, and becomes −90.
    double k = std::trunc((750.0 / documentWidth) * 20);
    if (k > 100) k = 90;
    return -k;
}

BlendMode overlayBlend(const OverlayLayer& layer, int index) {
    if (index < 0 || index >= static_cast<int>(layer.blends.size())) return BlendMode::Normal;
    return layer.blends[static_cast<std::size_t>(index)];
}

rt::PixelBuffer::Ptr turnedAndSized(const rt::PixelBuffer& source, int turn, double size) {
    const int quarterTurns = turn >= 1 && turn <= 3 ? kQuarterTurns[static_cast<std::size_t>(turn)] : 0;
    // A picture that needs no turn is read straight from the source. The result is still a new
    // buffer, because Lens_resizeBitmap makes one even at size 0, so memberPicture may fade it in
    // place.
    rt::PixelBuffer::Ptr turned = quarterTurns ? source.rotatedQuarterTurns(quarterTurns) : nullptr;
    const rt::PixelBuffer& t = turned ? *turned : source;
    const double tw = t.width();
    const double th = t.height();
    // A 200 × 100 picture becomes 140 × 70 at −30 and 300 × 150 at 50.
    if (size < 0)
        return Lens_resizeBitmap(t, tw - std::abs(size) * (tw / 100), th - std::abs(size) * (th / 100));
    return Lens_resizeBitmap(t, tw + size * (tw / 100), th + size * (th / 100));
}

rt::PixelBuffer::Ptr overlayPicture(const rt::PixelBuffer& source, int turn, double size, double scale) {
    rt::PixelBuffer::Ptr picture = turnedAndSized(source, turn, size);
    if (scale == 1.0) return picture;
    return Lens_resizeBitmap(*picture, picture->width() * scale, picture->height() * scale);
}

std::shared_ptr<rt::Bitmap> addOverlayMember(rt::Canvas& canvas, rt::PixelBuffer::Ptr picture,
                                             BlendMode blend, double x, double y) {
    const double w = canvas.canvasWidth();
    const double h = canvas.canvasHeight();
    auto member = rt::Bitmap::create(std::move(picture));
    member->setBlendMode(blend);
    member->setPosition(w / 100 * x, h / 100 * y);
    canvas.addChild(member);
    return member;
}

void fadeEllipticalEdge(rt::PixelBuffer& pixels) {
    const double w = pixels.width();
    const double h = pixels.height();
    // Ratios run to 255, so 204 is the 80 % point: across a picture 200 px wide the fade starts 80
    // px from the centre and ends at 100. Pad carries the last stop's zero alpha on into the
    // corners.
    const std::array<rt::GradientStop, 3> stops{{{0x000000, 1, 0}, {0x000000, 1, 204}, {0x000000, 0, 255}}};
    rt::maskWithGradient(pixels, rt::GradientPaint(rt::GradientType::Radial, stops,
                                                   rt::GradientBox{w, h, 0, 0, 0}, rt::SpreadMethod::Pad));
}

} // namespace lumivex
