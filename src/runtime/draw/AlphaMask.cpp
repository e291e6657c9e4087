#include "runtime/draw/AlphaMask.h"

namespace rt {

void maskWithDrawing(PixelBuffer& pixels, const Graphics& mask) {
    if (pixels.isDisposed() || mask.isEmpty()) return;
    const QRect area = mask.bounds().toAlignedRect() & pixels.rect();
    if (area.isEmpty()) return;
    auto picture = PixelBuffer::create(area.width(), area.height());
    paintGraphics(mask, *picture, QTransform::fromTranslate(-area.x(), -area.y()), picture->rect());
    picture->touch();
    pixels.draw(*picture, QTransform::fromTranslate(area.x(), area.y()), 1.0, BlendMode::Alpha);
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
