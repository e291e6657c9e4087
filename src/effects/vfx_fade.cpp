#include "effects/vfx_layer.h"
#include "runtime/draw/AlphaMask.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {

using rt::GradientType;

// Fades 1 to 4: one gradient over the area, everything outside it cleared.
void gradientFade(rt::PixelBuffer& pixels, int mask, double v, QRectF a) {
    const double f = 100 - v;
    const bool radial = mask == 1 || mask == 4;
    std::vector<rt::GradientStop> stops;
    if (mask <= 2)
        stops = blackStops({{1, 0}, {1, 255 * f / 100}, {0, 255}});
    else if (mask == 3)
        stops = blackStops({{0, 0}, {1, 255 * (1 - f / 100)}, {1, 255}});
    else
        stops = blackStops({{0, 0}, {0.8, 255 * (1 - f / 100)}, {1, 255}});
    rt::Graphics g;
    rt::addClearingRect(g, pixels.width(), pixels.height());
    g.beginGradientFill(radial ? GradientType::Radial : GradientType::Linear, std::move(stops),
                        rt::GradientBox{a.width(), a.height(), 0, a.x(), a.y()});
    g.drawRect(a.x(), a.y(), a.width(), a.height());
    g.endFill();
    rt::maskWithDrawing(pixels, g);
}

// Fades 5 to 7: a dot tile repeated over the area from the member's corner; pixels outside keep their
// alpha. False when a tile side is under one pixel: no tile can be made, and nothing is drawn.
bool dotFade(rt::PixelBuffer& pixels, int mask, double v, QRectF a) {
    const double k = v / 4 == 0 ? 1 : v / 4;
    const double cw = a.width() / 100 * k;
    const double ch = a.height() / 100 * k;
    const double tileScale = mask == 5 ? 1.5 : 1.0;
    const double tileW = std::floor(cw * tileScale);
    const double tileH = std::floor(ch * tileScale);
    if (!(tileW >= 1 && tileH >= 1)) return false;
    std::vector<rt::GradientStop> stops;
    if (mask == 5)
        stops = blackStops({{1, 255}, {0, 255}});
    else if (mask == 6)
        stops = blackStops({{1, 204}, {0, 255}});
    else
        stops = blackStops({{1, 0}, {0, 255}});
    auto tile = rt::PixelBuffer::create(tileW, tileH);
    rt::fillGradient(*tile, GradientType::Radial, std::move(stops), rt::GradientBox{cw, ch, 0, 0, 0},
                     rt::SpreadMethod::Pad, QRectF(0, 0, cw, ch));
    rt::Graphics g;
    g.beginBitmapFill(tile);
    g.drawRect(a.x(), a.y(), a.width(), a.height());
    g.endFill();
    rt::maskWithDrawing(pixels, g);
    tile->dispose();
    return true;
}

} // namespace

QRectF vfxFadeArea(int preset, const VfxValues& v, int width, int height) {
    const double px = width / 100.0;
    const double py = height / 100.0;
    switch (preset) {
    case 2:
    case 3:
    case 4:
        return QRectF(v.x * px, v.y * py, v.w * px, v.h * py);
    case 10:
    case 11:
    case 12:
    case 13:
        return QRectF(v.x * px, v.y * py, (1 + v.w) * px, (1 + v.w) * px);
    default:
        return QRectF(0, 0, width, height);
    }
}

bool drawVfxFade(rt::PixelBuffer& pixels, int mask, double v, QRectF area) {
    if (pixels.isDisposed() || mask < 1 || mask >= kVfxFadeCount) return false;
    // The ratio formulas need the amount within 0 to 100.
    const double amount = std::isfinite(v) ? std::clamp(v, 0.0, 100.0) : 0.0;
    if (mask <= 4) {
        gradientFade(pixels, mask, amount, area);
        return true;
    }
    return dotFade(pixels, mask, amount, area);
}

} // namespace lumivex
