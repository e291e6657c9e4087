/*
 * Builds alpha masks in temporary buffers and multiplies them into a picture, and tiles a bitmap
 * over an area or its outline. applyTextureMask turns the slider into a whole percentage, picks
 * gradientMask, roundedMask or dotMask by placement, and draws the result over the pixels in ALPHA
 * mode. Only a mask's alpha counts there, so its colours have no effect. dotMask relies on
 * textureCover to repeat its single cell.
 */
#include "filters/texture_panel.h"
#include "runtime/draw/AlphaMask.h"
#include "runtime/draw/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumivex {

namespace {

using rt::alphaStops;
using rt::GradientStop;

void paint(const rt::Graphics& g, rt::PixelBuffer& dest) {
    rt::paintGraphics(g, dest, QTransform(), dest.rect());
    dest.touch();
}

rt::PixelBuffer::Ptr gradientMask(int w, int h, rt::GradientType type, std::vector<GradientStop> stops) {
    auto mask = rt::PixelBuffer::create(w, h);
    rt::Graphics g;
    g.beginGradientFill(type, std::move(stops), rt::GradientBox{double(w), double(h), 0, 0, 0});
    g.drawRect(0, 0, w, h);
    g.endFill();
    paint(g, *mask);
    return mask;
}

rt::PixelBuffer::Ptr roundedMask(int w, int h, int placement, int n) {
    // At n = 100 the radius is half the shorter side; a 200 × 100 mask with n = 50 gets 100 / 100
    // × 50 / 2 = 25.
    const double r = std::min(w, h) / 100.0 * n / 2;
    rt::CornerRadii radii;
    switch (placement) {
    case 6:
        radii = {r, r, r, r};
        break;
    case 7:
        radii = {r, 0, 0, r};
        break;
    case 8:
        radii = {0, r, r, 0};
        break;
    case 9:
        radii = {r, r, 0, 0};
        break;
    default:
        radii = {0, 0, r, r};
        break;
    }
    auto mask = rt::PixelBuffer::create(w, h);
    rt::Graphics g;
    g.beginFill(0, 1);
    g.drawRoundRectComplex(0, 0, w, h, radii);
    g.endFill();
    paint(g, *mask);
    return mask;
}

// Dots: one cell drawn into a tile, and the tile repeated over the whole mask.
rt::PixelBuffer::Ptr dotMask(int w, int h, int placement, int n) {
    // A cell is 1 to 25 percent of each side, and whole division moves it in steps of four: n = 43
    // gives q = 10, so a 400-pixel width gets 40-pixel cells.
    const int q = std::max(1, n / 4);
    const double cw = w / 100.0 * q;
    const double ch = h / 100.0 * q;
    rt::Graphics cell;
    rt::PixelBuffer::Ptr tile;
    if (placement == 11) {
        // The tile is half a cell larger than the dot each way, which leaves a transparent gap
        // between dots.
        tile = rt::PixelBuffer::create(1.5 * cw, 1.5 * ch);
        cell.beginGradientFill(rt::GradientType::Radial, alphaStops({{1, 255}, {0, 255}}),
                               rt::GradientBox{cw, ch, 0, 0, 0});
        cell.drawEllipse(0, 0, cw, ch);
    } else {
        tile = rt::PixelBuffer::create(cw, ch);
        cell.beginGradientFill(rt::GradientType::Radial,
                               placement == 12 ? alphaStops({{1, 204}, {0, 255}})
                                               : alphaStops({{1, 0}, {0, 255}}),
                               rt::GradientBox{cw, ch, 0, 0, 0});
        cell.drawRect(0, 0, cw, ch);
    }
    cell.endFill();
    paint(cell, *tile);
    return textureCover(tile, w, h, std::nullopt);
}

} // namespace

rt::PixelBuffer::Ptr textureCover(const rt::PixelBuffer::Ptr& tile, int width, int height,
                                  std::optional<double> borderLine) {
    auto pixels = rt::PixelBuffer::create(width, height);
    rt::Graphics g;
    if (borderLine) {
        // Half of the line falls outside the buffer, so a borderLine of 10 shows 5 pixels deep.
        g.lineStyle(*borderLine);
        g.lineBitmapStyle(tile);
        g.drawRect(0, 0, width, height);
    } else {
        g.beginBitmapFill(tile);
        g.drawRect(0, 0, width, height);
        g.endFill();
    }
    paint(g, *pixels);
    return pixels;
}

void applyTextureMask(rt::PixelBuffer& pixels, int placement, double size) {
    // Without this check, placements 0 and 1 would reach the default case and be rounded like 10.
    if (placement < 2 || placement >= kTexturePlacements) return;
    const int w = pixels.width();
    const int h = pixels.height();
    const int n = static_cast<int>(std::floor(std::clamp(size, 0.0, 100.0)));
    const double f = (100 - n) / 100.0;
    rt::PixelBuffer::Ptr mask;
    switch (placement) {
    case 2:
        // Stops pair an alpha with a position from 0 to 255: for size 40, f is 0.6, so the mask is
        // opaque up to 153 and fades to nothing at 255.
        mask = gradientMask(w, h, rt::GradientType::Radial, alphaStops({{1, 0}, {1, 255 * f}, {0, 255}}));
        break;
    case 3:
        mask = gradientMask(w, h, rt::GradientType::Linear, alphaStops({{1, 0}, {1, 255 * f}, {0, 255}}));
        break;
    case 4:
        mask =
            gradientMask(w, h, rt::GradientType::Linear, alphaStops({{0, 0}, {1, 255 * (1 - f)}, {1, 255}}));
        break;
    case 5:
        mask =
            gradientMask(w, h, rt::GradientType::Radial, alphaStops({{0, 0}, {f, 255 * (1 - f)}, {1, 255}}));
        break;
    case 11:
    case 12:
    case 13:
        mask = dotMask(w, h, placement, n);
        break;
    default:
        mask = roundedMask(w, h, placement, n);
        break;
    }
    pixels.draw(*mask, QTransform(), 1.0, rt::BlendMode::Alpha);
}

rt::BlendMode textureBlendMode(int index) {
    if (index < 0 || index >= rt::kBlendModeCount) return rt::BlendMode::Normal;
    // The cast holds only while the blend list keeps the order of the enum.
    return static_cast<rt::BlendMode>(index);
}

} // namespace lumivex
