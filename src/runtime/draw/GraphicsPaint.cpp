/*
 * Replays a recorded drawing into a pixel buffer. paintGraphics walks the items in order, joins
 * neighbours that share a fill into one path, paints that fill and then lays the outlines of the
 * group over it. Solid and bitmap paints go through QPainter on an image of the buffer, while
 * gradients are evaluated row by row and blended straight into its rows. The clip is cut to the
 * buffer once at the start, and the direct row writes rely on that.
 */
#include "runtime/draw/Graphics.h"
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/Compositing.h"
#include "runtime/pixels/PixelLanes8.h"
#include "runtime/pixels/WideClones.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace rt {

namespace {

constexpr int kGradientRowsPerBand = 16;

QColor qcolor(const SolidFill& f, double alpha) {
    QColor c(static_cast<QRgb>(0xFF000000u | f.color));
    c.setAlphaF(static_cast<float>(std::clamp(f.alpha * alpha, 0.0, 1.0)));
    return c;
}

// A brush over a picture, or nothing when it cannot draw.
std::optional<QBrush> bitmapBrush(const BitmapFill& f, const PixelBuffer& dest, PixelBuffer::Ptr& keep) {
    if (!f.bitmap || f.bitmap->isDisposed()) return std::nullopt;
    // A buffer painted with itself is read from a copy, so that pixels already written do not feed
    // back into the brush. The caller receives the picture through `keep` and must hold it while
    // it paints.
    keep = f.bitmap.get() == &dest ? f.bitmap->clone() : f.bitmap;
    const PixelBuffer& src = *keep;
    QBrush brush(src.qimage());
    brush.setTransform(f.matrix.value_or(QTransform()));
    return brush;
}

// True when the path is one axis-aligned rectangle whose edges lie on whole pixels.
bool isWholePixelRect(const QPainterPath& path, const QRectF& box) {
    // Whole edges alone are not enough: a circle of radius 5 centred on (5, 5) has the box 0..10
    // too. Only a path equal to the one addRect builds passes; a rectangle traced another way
    // fails and merely takes the slower mask route.
    const auto whole = [](double v) { return v == std::floor(v); };
    if (!whole(box.left()) || !whole(box.top()) || !whole(box.right()) || !whole(box.bottom())) return false;
    QPainterPath rect;
    rect.addRect(box);
    return path == rect;
}

// Each colour scaled by its strength / 255 and laid over the row, eight pixels at a time; a strength of 0
// leaves the pixel as it was.
LUMIVEX_WIDE_CLONES
void paintRow(std::uint32_t* d, const std::uint32_t* colours, const std::uint8_t* strengths, int n) {
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        UInt32x8 k;
        for (int i = 0; i < 8; ++i)
            k[i] = strengths[x + i];
        store8(d + x, sourceOver8(load8(d + x), scalePixel8(load8(colours + x), k)));
    }
    // The last n % 8 pixels go one by one, so nothing past the row is read or written: a row of 19
    // takes two steps of eight and three single pixels.
    for (; x < n; ++x)
        d[x] = sourceOver(d[x], scalePixel(colours[x], strengths[x]));
}

void paintGradient(const GradientFill& g, const QPainterPath& path, PixelBuffer& dest,
                   const QTransform& toDevice, QRect clip, double alpha) {
    const QPainterPath device = toDevice.map(path);
    const QRectF box = device.boundingRect();
    const bool wholePixelRect = isWholePixelRect(device, box);
    // Antialiased edges can touch pixels beside the outline, so the box is rounded outwards and
    // widened by one pixel. The clip keeps the area inside the buffer, which the row pointers
    // below do not check.
    const QRect area = (wholePixelRect ? box.toRect() : box.toAlignedRect().adjusted(-1, -1, 1, 1)) & clip;
    if (area.isEmpty()) return;
    // A rectangle on whole pixels covers each of its pixels fully: no coverage mask is needed.
    QImage mask;
    const std::vector<uchar> fullRow(wholePixelRect ? static_cast<std::size_t>(area.width()) : 0, 255);
    if (!wholePixelRect) {
        mask = QImage(area.size(), QImage::Format_Alpha8);
        mask.fill(0);
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing);
        // The extra shift puts the area's top-left pixel at (0, 0) of the mask, so mask rows and
        // columns count from the area and not from the buffer.
        mp.setTransform(toDevice * QTransform::fromTranslate(-area.x(), -area.y()));
        mp.fillPath(path, QColor(255, 255, 255, 255));
    }
    const auto coverage = [&](int y) { return wholePixelRect ? fullRow.data() : mask.constScanLine(y); };
    const GradientPaint paint(g.type, g.stops, g.box, g.spread);
    const auto a255 = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    bool invertible = false;
    const QTransform toLocal = toDevice.inverted(&invertible);
    // A transform that flattens the drawing has no way back from pixels to gradient positions, so
    // nothing is painted.
    if (!invertible) return;
    // Qt applies the left matrix first: device pixel to the owner's coordinates, then to the unit
    // square.
    const QTransform toUnit = toLocal * paint.toUnit();
    // The share of each colour that a coverage lays down.
    std::array<std::uint8_t, 256> strengthOf;
    // Adding 127 before the division rounds to the nearest value. At alpha 0.5, a255 is 128, so
    // full coverage gives 128 and a coverage of 128 gives 64.
    for (std::uint32_t c = 0; c < 256; ++c)
        strengthOf[c] = static_cast<std::uint8_t>((c * a255 + 127) / 255);
    // Rows are independent: each band evaluates and writes its own.
    parallelFor(
        0, area.height(),
        [&](int first, int last) {
            // These buffers belong to one band and are reused for its rows, so bands running at
            // the same time share no scratch memory.
            std::vector<std::uint8_t> indices(static_cast<std::size_t>(area.width()));
            std::vector<std::uint32_t> colours(indices.size());
            std::vector<std::uint8_t> strengths(indices.size());
            for (int y = first; y < last; ++y) {
                const uchar* m = coverage(y);
                // The half pixel is added to y here only, because rowIndices adds it to x itself.
                paint.rowIndices(toUnit, area.x(), area.y() + y + 0.5, area.width(), indices.data());
                for (std::size_t x = 0; x < indices.size(); ++x) {
                    colours[x] = paint.table().at(indices[x]);
                    strengths[x] = strengthOf[m[x]];
                }
                paintRow(dest.row(area.y() + y) + area.x(), colours.data(), strengths.data(), area.width());
            }
        },
        kGradientRowsPerBand);
}

void paintFill(const FillStyle& fill, const QPainterPath& path, PixelBuffer& dest, const QTransform& toDevice,
               QRect clip, double alpha) {
    // Gradients leave before a painter is opened, as they write to the buffer's rows directly.
    if (const auto* g = std::get_if<GradientFill>(&fill)) {
        paintGradient(*g, path, dest, toDevice, clip, alpha);
        return;
    }
    QImage image = dest.qimage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(clip);
    p.setTransform(toDevice);
    if (const auto* s = std::get_if<SolidFill>(&fill)) {
        if (s->alpha * alpha <= 0) return;
        p.fillPath(path, qcolor(*s, alpha));
    } else if (const auto* b = std::get_if<BitmapFill>(&fill)) {
        PixelBuffer::Ptr keep;
        const auto brush = bitmapBrush(*b, dest, keep);
        if (!brush) return;
        p.setRenderHint(QPainter::SmoothPixmapTransform, b->smooth);
        // The picture carries no alpha of its own here, so the drawing's alpha goes in as painter
        // opacity; solid colours have it multiplied in by qcolor.
        p.setOpacity(alpha);
        if (b->repeat) {
            p.fillPath(path, *brush);
        } else {
            // The clip path is read under the transform in force, so it must be set while that is
            // still toDevice. The next line then places the picture by its own matrix first, and
            // only its part inside the path shows.
            p.setClipPath(path, Qt::IntersectClip);
            p.setTransform(b->matrix.value_or(QTransform()) * toDevice);
            p.drawImage(QPointF(0, 0), std::as_const(*keep).qimage());
        }
    }
}

void paintLine(const LineStyle& line, const QPainterPath& path, PixelBuffer& dest, const QTransform& toDevice,
               QRect clip, double alpha) {
    QImage image = dest.qimage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(clip);
    p.setTransform(toDevice);
    PixelBuffer::Ptr keep;
    QBrush brush;
    if (const auto* s = std::get_if<SolidFill>(&line.paint)) {
        // Leaving here skips this outline only; the rest of the drawing still paints.
        if (s->alpha * alpha <= 0) return;
        brush = QBrush(qcolor(*s, alpha));
    } else {
        const auto& b = std::get<BitmapFill>(line.paint);
        const auto made = bitmapBrush(b, dest, keep);
        if (!made) return;
        brush = *made;
        p.setRenderHint(QPainter::SmoothPixmapTransform, b.smooth);
        p.setOpacity(alpha);
    }
    // A width of 0 is Qt's cosmetic one-pixel line.
    QPen pen(brush, line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The pen is stroked under toDevice, so a width above 0 scales with the drawing.
    p.strokePath(path, pen);
}

} // namespace

void paintGraphics(const Graphics& graphics, PixelBuffer& dest, const QTransform& toDevice, QRect clip,
                   double alpha) {
    if (dest.isDisposed() || alpha <= 0) return;
    clip &= dest.rect();
    if (clip.isEmpty()) return;
    const auto& items = graphics.items();
    std::size_t i = 0;
    while (i < items.size()) {
        const std::uint64_t id = items[i].fillId;
        QPainterPath group;
        group.setFillRule(Qt::OddEvenFill);
        std::size_t j = i;
        // The test j == i takes the first item in whatever its id, so the loop always advances.
        // Items with id 0 stay alone: ids 1, 1, 0, 0, 2 give the groups (1, 1), (0), (0) and (2).
        // Under the even-odd rule, two overlapping shapes in one group leave a hole where they
        // overlap.
        for (; j < items.size() && (j == i || (id != 0 && items[j].fillId == id)); ++j)
            group.addPath(items[j].path);
        // The first item's fill stands for the group. It is painted before any of the group's
        // outlines, so a later shape's fill cannot cover an earlier shape's line.
        if (id != 0 && items[i].fill) paintFill(*items[i].fill, group, dest, toDevice, clip, alpha);
        for (std::size_t k = i; k < j; ++k)
            if (items[k].line) paintLine(*items[k].line, items[k].path, dest, toDevice, clip, alpha);
        i = j;
    }
    dest.touch();
}

} // namespace rt
