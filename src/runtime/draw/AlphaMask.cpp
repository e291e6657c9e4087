#include "runtime/draw/AlphaMask.h"

#include "runtime/parallel/ParallelFor.h"

namespace rt {

namespace {

constexpr int kRowsPerBand = 16;

// All four premultiplied channels times k / 255: the ALPHA blend of a mask pixel of alpha k.
inline std::uint32_t timesAlpha(std::uint32_t p, std::uint32_t k) {
    std::uint32_t rb = (p & 0x00FF00FF) * k + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FF) * k + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return rb | ag;
}

} // namespace

void maskWithDrawing(PixelBuffer& pixels, const Graphics& mask) {
    if (pixels.isDisposed() || mask.isEmpty()) return;
    const QRect area = mask.bounds().toAlignedRect() & pixels.rect();
    if (area.isEmpty()) return;
    auto picture = PixelBuffer::create(area.width(), area.height());
    paintGraphics(mask, *picture, QTransform::fromTranslate(-area.x(), -area.y()), picture->rect());
    parallelFor(
        0, area.height(),
        [&](int first, int last) {
            for (int y = first; y < last; ++y) {
                const std::uint32_t* m = picture->row(y);
                std::uint32_t* d = pixels.row(area.y() + y) + area.x();
                for (int x = 0; x < area.width(); ++x) {
                    const std::uint32_t k = m[x] >> 24;
                    if (k != 255) d[x] = k == 0 ? 0 : timesAlpha(d[x], k);
                }
            }
        },
        kRowsPerBand);
    pixels.touch();
    picture->dispose();
}

void addClearingRect(Graphics& mask, int width, int height) {
    mask.beginFill(0, 0);
    mask.drawRect(0, 0, width, height);
    mask.endFill();
}

void fillGradient(PixelBuffer& pixels, GradientType type, std::vector<GradientStop> stops,
                  const GradientBox& box, SpreadMethod spread, QRectF area) {
    Graphics g;
    g.beginGradientFill(type, std::move(stops), box, spread);
    g.drawRect(area.x(), area.y(), area.width(), area.height());
    g.endFill();
    paintGraphics(g, pixels, QTransform(), pixels.rect());
    pixels.touch();
}

} // namespace rt
