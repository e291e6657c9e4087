/*
 * Paints a field in layers: background and border, then the text, then the caret, all limited to
 * the part of the clip inside the buffer. The first and last layers are drawn for the screen
 * alone, and the caret also needs an input field that holds the focus. Each QPainter lives in its
 * own block, so it has finished before the next layer is painted.
 */
#include "runtime/display/TextFieldPaint.h"

#include "runtime/draw/Contrast.h"

#include <QFontMetricsF>
#include <QPainter>

namespace rt {

namespace {

QColor rgb(std::uint32_t c) {
    // Sets the alpha byte to opaque, 0x112233 becoming 0xFF112233; transparency comes from the
    // painter's opacity instead.
    return QColor(static_cast<QRgb>(0xFF000000u | (c & 0xFFFFFF)));
}

} // namespace

void paintTextField(const TextField& field, PixelBuffer& dest, const QTransform& toDevice, QRect clip,
                    double alpha, bool screen) {
    if (dest.isDisposed()) return;
    clip &= dest.rect();
    if (clip.isEmpty()) return;
    const QRectF box = field.localBounds();
    const bool decorate = screen && (field.background() || field.border());
    if (decorate) {
        QImage image = dest.qimage();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(clip);
        p.setTransform(toDevice);
        p.setOpacity(alpha);
        if (field.background()) p.fillRect(box, rgb(field.backgroundColor()));
        if (field.border()) {
            // One device pixel on the box's edge, whatever the scale.
            p.setRenderHint(QPainter::Antialiasing, false);
            // Width 0 makes a cosmetic pen, one pixel wide under any transform.
            p.setPen(QPen(rgb(field.borderColor()), 0));
            p.setBrush(Qt::NoBrush);
            const QRectF device = toDevice.mapRect(box);
            p.setTransform(QTransform());
            // The outline covers one pixel more than the rectangle's size, so a box 100 pixels
            // wide from 0 is drawn with width 99 to end on pixel 99.
            p.drawRect(QRectF(device.left(), device.top(), device.width() - 1, device.height() - 1));
        }
    }
    // While typed on screen the text reads on the input box whatever its own colour; the field keeps it.
    TextFormat format = field.textFormat();
    // Changes only the local copy of the format, which also gives the caret its colour below.
    if (screen && field.isInput() && field.background())
        format.color = legibleOn(rgb(field.backgroundColor()), rgb(format.color)).rgb() & 0xFFFFFF;
    paintText(dest, toDevice, clip, field.text(), format, QPointF(TextField::kGutter, TextField::kGutter),
              alpha);
    if (screen && field.isInput() && TextField::focused().get() == &field) {
        // The caret stands after the text to its left: if that measures 30, it is drawn at x 32,
        // past the gutter of 2.
        const TextMetrics before = measureText(field.text().left(field.caretIndex()), field.textFormat());
        // Only the height is used, so the caret is equally tall whatever has been typed.
        const TextMetrics line = measureText(QString(), field.textFormat());
        QImage image = dest.qimage();
        QPainter p(&image);
        p.setClipRect(clip);
        p.setTransform(toDevice);
        p.setOpacity(alpha);
        const double cx = TextField::kGutter + before.width;
        p.setPen(QPen(rgb(format.color), 0));
        p.drawLine(QPointF(cx, TextField::kGutter), QPointF(cx, TextField::kGutter + line.height));
    }
    dest.touch();
}

} // namespace rt
