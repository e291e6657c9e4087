/*
 * Scales the pixels of a buffer by the alpha of a mask, which is either a vector drawing or a
 * gradient. The drawing path first renders the part of the mask that paints into a temporary
 * picture, then multiplies row by row with it. The gradient path needs no picture: it looks up one
 * alpha per pixel from the gradient's table. Both split the rows into bands for parallelFor, so a
 * band writes only its own rows, and both call touch() once the rows are done.
 */
#include "runtime/draw/AlphaMask.h"

#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/Compositing.h"
#include "runtime/pixels/PixelLanes8.h"
#include "runtime/pixels/WideClones.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <variant>
#include <vector>

namespace rt {

namespace {

constexpr int kRowsPerBand = 16;

// Each pixel of a row times its own mask alpha k / 255, eight at a time; lane for lane what scalePixel
// gives, which keeps a pixel under alpha 255 and clears it under alpha 0.
LUMIVEX_WIDE_CLONES
void timesAlphaRow(std::uint32_t* p, const std::uint8_t* alphas, int n) {
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        UInt32x8 k;
        for (int i = 0; i < 8; ++i)
            k[i] = alphas[x + i];
        store8(p + x, scalePixel8(load8(p + x), k));
    }
    // Finishes the pixels that do not fill a group of eight: with n = 19 the loop above handles 0
    // to 15 and this one 16 to 18.
    for (; x < n; ++x)
        p[x] = scalePixel(p[x], alphas[x]);
}

// Each pixel of a row times the alpha of the mask pixel over it, eight at a time, as timesAlphaRow.
LUMIVEX_WIDE_CLONES
void timesMaskRow(std::uint32_t* p, const std::uint32_t* mask, int n) {
    int x = 0;
    for (; x + 8 <= n; x += 8)
        store8(p + x, scalePixel8(load8(p + x), load8(mask + x) >> 24));
    for (; x < n; ++x)
        p[x] = scalePixel(p[x], mask[x] >> 24);
}

} // namespace

// The part of a drawing that paints anything: fully transparent solid fills without an outline add to the
// drawing's bounds but paint nothing.
QRect paintedBounds(const Graphics& drawing) {
    QRectF painted;
    for (const Graphics::Item& item : drawing.items()) {
        const auto* solid = item.fill ? std::get_if<SolidFill>(&*item.fill) : nullptr;
        if (solid && solid->alpha <= 0 && !item.line) continue;
        // An outline spreads half its width beyond the path, plus one pixel of margin: a width of
        // 3 gives a reach of 2.5 on each side.
        const double reach = item.line ? item.line->width / 2 + 1 : 0;
        painted |= item.path.boundingRect().adjusted(-reach, -reach, reach, reach);
    }
    return painted.toAlignedRect();
}

std::vector<GradientStop> alphaStops(std::initializer_list<std::pair<double, double>> alphaAtRatio) {
    std::vector<GradientStop> stops;
    for (const auto& [alpha, ratio] : alphaAtRatio)
        stops.push_back({0, alpha, ratio});
    return stops;
}

void maskWithDrawing(PixelBuffer& pixels, const Graphics& mask) {
    if (pixels.isDisposed() || mask.isEmpty()) return;
    // Uses the full bounds, transparent fills included, because everything inside them must be
    // masked. An empty mask has returned already and leaves the buffer as it was.
    const QRect area = mask.bounds().toAlignedRect() & pixels.rect();
    if (area.isEmpty()) return;
    // Only the painted part needs a picture: the rest of the bounds has alpha 0 under the mask.
    const QRect painted = paintedBounds(mask) & area;
    // Stays null when nothing in the mask paints inside the buffer; the loop below then clears the
    // whole area.
    PixelBuffer::Ptr picture;
    if (!painted.isEmpty()) {
        picture = PixelBuffer::create(painted.width(), painted.height());
        // Shifts the drawing so that the painted corner lands on the picture's (0, 0). The row
        // loop undoes this by reading row y - painted.top().
        paintGraphics(mask, *picture, QTransform::fromTranslate(-painted.x(), -painted.y()), picture->rect());
    }
    parallelFor(
        area.top(), area.bottom() + 1,
        [&](int first, int last) {
            for (int y = first; y < last; ++y) {
                std::uint32_t* d = pixels.row(y);
                if (!picture || y < painted.top() || y > painted.bottom()) {
                    std::fill(d + area.left(), d + area.right() + 1, 0u);
                    continue;
                }
                // QRect's right() is the last column inside, hence the + 1. With area columns 10
                // to 99 and painted columns 40 to 59, these two fills clear 10 to 39 and 60 to 99.
                std::fill(d + area.left(), d + painted.left(), 0u);
                std::fill(d + painted.right() + 1, d + area.right() + 1, 0u);
                timesMaskRow(d + painted.left(), picture->row(y - painted.top()), painted.width());
            }
        },
        kRowsPerBand);
    pixels.touch();
    if (picture) picture->dispose();
}

void maskWithGradient(PixelBuffer& pixels, const GradientPaint& gradient) {
    maskWithGradient(pixels, gradient, pixels.rect(), false);
}

void maskWithGradient(PixelBuffer& pixels, const GradientPaint& gradient, QRect area, bool clearOutside) {
    if (pixels.isDisposed()) return;
    area &= pixels.rect();
    // Clearing outside has to visit every row of the buffer. Without it, an area that misses the
    // buffer gives an empty row range and nothing changes.
    const int top = clearOutside ? 0 : area.top();
    const int bottom = clearOutside ? pixels.height() : area.bottom() + 1;
    const QTransform& toUnit = gradient.toUnit();
    std::array<std::uint8_t, 256> alphas;
    for (int i = 0; i < 256; ++i)
        alphas[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(gradient.table().at(i) >> 24);
    parallelFor(
        top, bottom,
        [&](int first, int last) {
            // Local to the band, so that bands running at once do not share scratch space.
            std::vector<std::uint8_t> indices(static_cast<std::size_t>(std::max(0, area.width())));
            for (int y = first; y < last; ++y) {
                std::uint32_t* p = pixels.row(y);
                if (area.isEmpty() || y < area.top() || y > area.bottom()) {
                    std::fill(p, p + pixels.width(), 0u);
                    continue;
                }
                if (clearOutside) {
                    std::fill(p, p + area.left(), 0u);
                    std::fill(p + area.right() + 1, p + pixels.width(), 0u);
                }
                gradient.rowIndices(toUnit, area.left(), y + 0.5, area.width(), indices.data());
                // Turns table indices into alphas in place, so from here on the vector holds the
                // mask alphas for timesAlphaRow.
                for (std::uint8_t& k : indices)
                    k = alphas[k];
                timesAlphaRow(p + area.left(), indices.data(), area.width());
            }
        },
        kRowsPerBand);
    pixels.touch();
}

// Must come before the mask's visible fills. It widens bounds() but is skipped by paintedBounds:
// with a 20 × 20 opaque fill in a 100 × 80 mask, only 20 × 20 pixels are rendered and the rest is
// cleared directly.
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
