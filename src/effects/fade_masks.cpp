/*
 * Builds mask pictures (gradients, rounded corners, repeated dots) and blends them into a bitmap's
 * pixels. fadeMaskPicture checks the mask number and the amount, then hands over to gradientMask,
 * cornerMask or dotMask, which describe the shape at full size and let paintedOver render just the
 * wanted window. drawFadeMask blends that picture in, disposes of it and reports whether anything
 * was drawn. A null picture means there is no mask to apply, and the pixels are left alone.
 */
#include "effects/fade_masks.h"

#include "runtime/draw/AlphaMask.h"
#include "runtime/draw/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumivex {

namespace {

using rt::alphaStops;
using rt::GradientStop;

// `g` painted over `window` of its own coordinates.
rt::PixelBuffer::Ptr paintedOver(QRect window, const rt::Graphics& g) {
    auto pixels = rt::PixelBuffer::create(window.width(), window.height());
    // The shift brings the window's corner to pixel (0, 0): for a window at (30, 20), the
    // drawing's point (30, 20) lands there.
    rt::paintGraphics(g, *pixels, QTransform::fromTranslate(-window.x(), -window.y()), pixels->rect());
    pixels->touch();
    return pixels;
}

rt::PixelBuffer::Ptr gradientMask(int w, int h, QRect window, rt::GradientType type,
                                  std::vector<GradientStop> stops) {
    rt::Graphics g;
    // The gradient spans the whole w by h, not the window, so a window shows its own slice of the
    // full fade.
    g.beginGradientFill(type, std::move(stops), rt::GradientBox{double(w), double(h), 0, 0, 0});
    g.drawRect(0, 0, w, h);
    g.endFill();
    return paintedOver(window, g);
}

rt::PixelBuffer::Ptr cornerMask(int w, int h, QRect window, int mask, double v) {
    // For 200 by 100 and an amount of 50 the radius is 25. An amount of 100 gives 50, half the
    // shorter side, so neighbouring corners just meet; 0 leaves the corners square.
    const double r = std::min(w, h) / 100.0 * v / 2;
    // The columns are top-left, top-right, bottom-left and bottom-right, the order in which the
    // radii are filled below.
    static constexpr bool kRounded[5][4] = {
        {true, true, true, true},   // 5: all four
        {true, false, false, true}, // 6: top-left and bottom-right
        {false, true, true, false}, // 7: top-right and bottom-left
        {true, true, false, false}, // 8: the top two
        {false, false, true, true}, // 9: the bottom two
    };
    // There is no range check here: mask must be 5 to 9, which the switch in fadeMaskPicture
    // ensures.
    const bool* rounded = kRounded[mask - 5];
    const rt::CornerRadii radii{rounded[0] ? r : 0, rounded[1] ? r : 0, rounded[2] ? r : 0,
                                rounded[3] ? r : 0};
    rt::Graphics g;
    g.beginFill(0, 1);
    g.drawRoundRectComplex(0, 0, w, h, radii);
    g.endFill();
    return paintedOver(window, g);
}

// One dot drawn into a small tile, and the tile repeated unscaled from the member's top-left corner.
rt::PixelBuffer::Ptr dotMask(int w, int h, QRect window, int mask, double v) {
    const double s = std::max(1.0, v / 4);
    const double cw = w / 100.0 * s;
    const double ch = h / 100.0 * s;
    // For 400 by 200 and an amount of 20, s is 5 and the dot's box is 20 by 10. Mask 10 puts it in
    // a tile of 30 by 15, leaving a gap between dots; for the others the tile is the box itself.
    const double tileScale = mask == 10 ? 1.5 : 1.0;
    const double tileW = std::floor(cw * tileScale);
    const double tileH = std::floor(ch * tileScale);
    if (tileW < 1 || tileH < 1) return nullptr; // too small a dot to draw: the member stays as it is
    // Each pair is an opacity and its place from 0, the centre, to 255, the rim. Mask 10 stays
    // opaque up to the rim, 11 starts to fade at 204, and the last one fades from the centre.
    std::vector<GradientStop> stops;
    if (mask == 10)
        stops = alphaStops({{1, 255}, {0, 255}});
    else if (mask == 11)
        stops = alphaStops({{1, 204}, {0, 255}});
    else
        stops = alphaStops({{1, 0}, {0, 255}});
    rt::Graphics dot;
    dot.beginGradientFill(rt::GradientType::Radial, std::move(stops), rt::GradientBox{cw, ch, 0, 0, 0});
    dot.drawRect(0, 0, cw, ch);
    dot.endFill();
    rt::PixelBuffer::Ptr tile =
        paintedOver(QRect(0, 0, static_cast<int>(tileW), static_cast<int>(tileH)), dot);
    rt::Graphics cover;
    cover.beginBitmapFill(tile);
    cover.drawRect(0, 0, w, h);
    cover.endFill();
    rt::PixelBuffer::Ptr picture = paintedOver(window, cover);
    // The cover's fill draws from the tile, so the tile may go only after the cover has been
    // painted.
    tile->dispose();
    return picture;
}

} // namespace

QStringList fadeMaskNames() {
    // A name's position in the list is its mask number, from 0 for "None" to 12 for "Soft Dots",
    // so the order must follow the switch in fadeMaskPicture.
    return {QStringLiteral("None"),           QStringLiteral("Radial Fade"), QStringLiteral("Linear Fade"),
            QStringLiteral("Linear Fade In"), QStringLiteral("Radial Hole"), QStringLiteral("Round Corners"),
            QStringLiteral("Round Diagonal"), QStringLiteral("Round Cross"), QStringLiteral("Round Top"),
            QStringLiteral("Round Bottom"),   QStringLiteral("Hard Dots"),   QStringLiteral("Rimmed Dots"),
            QStringLiteral("Soft Dots")};
}

rt::PixelBuffer::Ptr fadeMaskPicture(int mask, double amount, int width, int height) {
    return fadeMaskPicture(mask, amount, width, height, QRect(0, 0, width, height));
}

rt::PixelBuffer::Ptr fadeMaskPicture(int mask, double amount, int width, int height, QRect window) {
    if (mask < 1 || mask >= kFadeMaskCount || width < 1 || height < 1 || window.isEmpty()) return nullptr;
    // The ratio formulas need the amount within 0 to 100.
    const double v = std::isfinite(amount) ? std::clamp(amount, 0.0, 100.0) : 0.0;
    // Masks 1 and 2 fade outward from f, 3 and 4 rise towards v. At an amount of 30 the first pair
    // is opaque up to 178.5 of 255 and then fades out, while the second climbs from clear to
    // opaque at 76.5.
    const double f = 100 - v;
    switch (mask) {
    case 1:
        return gradientMask(width, height, window, rt::GradientType::Radial,
                            alphaStops({{1, 0}, {1, 255 * f / 100}, {0, 255}}));
    case 2:
        return gradientMask(width, height, window, rt::GradientType::Linear,
                            alphaStops({{1, 0}, {1, 255 * f / 100}, {0, 255}}));
    case 3:
        return gradientMask(width, height, window, rt::GradientType::Linear,
                            alphaStops({{0, 0}, {1, 255 * v / 100}, {1, 255}}));
    case 4:
        return gradientMask(width, height, window, rt::GradientType::Radial,
                            alphaStops({{0, 0}, {1, 255 * v / 100}, {1, 255}}));
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return cornerMask(width, height, window, mask, v);
    default:
        return dotMask(width, height, window, mask, v);
    }
}

bool drawFadeMask(rt::PixelBuffer& pixels, int mask, double amount) {
    if (pixels.isDisposed()) return false;
    rt::PixelBuffer::Ptr picture = fadeMaskPicture(mask, amount, pixels.width(), pixels.height());
    if (!picture) return false;
    pixels.draw(*picture, QTransform(), 1.0, rt::BlendMode::Alpha);
    picture->dispose();
    return true;
}

bool drawFadeMask(const rt::Bitmap* member, int mask, double amount) {
    if (!member || !member->bitmapData()) return false;
    // Without a window the bitmap is the whole member, so the mask is fitted to its own size.
    if (!member->isWindow()) return drawFadeMask(*member->bitmapData(), mask, amount);
    rt::PixelBuffer& pixels = *member->bitmapData();
    if (pixels.isDisposed()) return false;
    // The bitmap holds only part of the member here, so the mask is shaped for the full bounds and
    // cut to pixelRect. For a member of 1000 by 800, a radial fade stays centred on (500, 400)
    // wherever the window lies.
    const QSizeF whole = member->localBounds().size();
    rt::PixelBuffer::Ptr picture = fadeMaskPicture(mask, amount, static_cast<int>(whole.width()),
                                                   static_cast<int>(whole.height()), member->pixelRect());
    if (!picture) return false;
    pixels.draw(*picture, QTransform(), 1.0, rt::BlendMode::Alpha);
    picture->dispose();
    return true;
}

} // namespace lumivex
