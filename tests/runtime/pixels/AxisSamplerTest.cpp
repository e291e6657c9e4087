#include "runtime/pixels/AreaReduce.h"
#include "runtime/pixels/PixelBuffer.h"
#include "runtime/pixels/ScaledRows.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace rt;

namespace {

PixelBuffer::Ptr noisy(int w, int h, bool translucent) {
    auto b = PixelBuffer::create(w, h, kTransparent);
    std::mt19937 rng(5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->row(y)[x] = premultiply(((translucent ? rng() & 0xFF : 0xFF) << 24) | (rng() & 0xFFFFFF));
    return b;
}

std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    std::uint32_t out = 0;
    for (int s = 0; s < 32; s += 8)
        out |= ((((a >> s) & 0xFF) * (256 - w) + ((b >> s) & 0xFF) * w) >> 8) << s;
    return out;
}

// Plain per-pixel sampling: the inverse-mapped pixel centre, bilinear in 8-bit weights over the
// block-averaged source when shrinking by more than 2, or the nearest pixel; nullopt where no centre lands.
std::optional<std::uint32_t> reference(const PixelBuffer& source, const QTransform& m, bool smooth, int x,
                                       int y) {
    const QTransform inv = m.inverted();
    const QPointF p = inv.map(QPointF(x + 0.5, y + 0.5));
    if (!(p.x() >= 0 && p.x() < source.width() && p.y() >= 0 && p.y() < source.height())) return {};
    if (!smooth)
        return source.row(
            std::min(int(std::floor(p.y())),
                     source.height() - 1))[std::min(int(std::floor(p.x())), source.width() - 1)];
    int kx = 1, ky = 1;
    reductionBlocks(source, m, kx, ky);
    const auto src = areaReduce(source, kx, ky);
    const double fx = p.x() / kx - 0.5, fy = p.y() / ky - 0.5;
    auto at = [&](int i, int j) {
        return src->row(std::clamp(j, 0, src->height() - 1))[std::clamp(i, 0, src->width() - 1)];
    };
    const int i = int(std::floor(fx)), j = int(std::floor(fy));
    const auto wx = std::uint32_t((fx - std::floor(fx)) * 256),
               wy = std::uint32_t((fy - std::floor(fy)) * 256);
    return lerp(lerp(at(i, j), at(i + 1, j), wx), lerp(at(i, j + 1), at(i + 1, j + 1), wx), wy);
}

struct ScaleCase {
    double sx, sy, dx, dy;
    bool smooth;
};

class AxisScale : public testing::TestWithParam<ScaleCase> {};

// Drawn over a backdrop, a scaled buffer shows the reference sample wherever a pixel centre lands on the
// source and the backdrop elsewhere; the streamed rows are the same pixels over the same colour.
TEST_P(AxisScale, DrawAndStreamedRowsMatchThePlainSampling) {
    const ScaleCase c = GetParam();
    const auto source = noisy(37, 23, false);
    const QTransform m(c.sx, 0, 0, c.sy, c.dx, c.dy);
    const int w = 48, h = 40;
    const auto drawn = PixelBuffer::create(w, h, 0xFF102030u);
    drawn->draw(*source, m, 1.0, BlendMode::Normal, std::nullopt, c.smooth);
    ScaledRows rows(*source, m, w, h, 0xFF102030u, c.smooth);
    for (int first = 0; first < h; first += rows.bandHeight()) {
        const int count = std::min(rows.bandHeight(), h - first);
        const RowBand band = rows.band(first, count);
        for (int y = first; y < first + count; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t want = reference(*source, m, c.smooth, x, y).value_or(0xFF102030u);
                ASSERT_EQ(drawn->row(y)[x], want) << x << "," << y;
                ASSERT_EQ(band.first[(y - first) * band.stride + x], want) << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, AxisScale,
                         testing::Values(ScaleCase{4, 4, 0, 0, true}, ScaleCase{1.7, 1.3, 0.3, -2.6, true},
                                         ScaleCase{0.6, 0.75, 3, 1, true}, ScaleCase{0.2, 0.3, 5, 5, true},
                                         ScaleCase{-1.25, 1.5, 40, 0.5, true},
                                         ScaleCase{2.5, -0.4, 1, 30, true}, ScaleCase{1, 1, 0.5, 0.25, true},
                                         ScaleCase{3, 2, -4, 1, false}, ScaleCase{0.4, -1.1, 2, 35, false}));

// Translucent sources composite over the backdrop exactly as a draw onto a buffer filled with it, and
// writing all rows into a buffer that was never filled gives the same pixels.
TEST(ScaledRows, TranslucentPixelsCompositeOverTheBackdrop) {
    const auto source = noisy(20, 15, true);
    const QTransform m = QTransform::fromScale(2.3, 2.3);
    const auto drawn = PixelBuffer::create(46, 34, kOpaqueWhite);
    drawn->draw(*source, m, 1.0, BlendMode::Normal, std::nullopt, true);
    const auto written = PixelBuffer::createForOverwrite(46, 34);
    ScaledRows(*source, m, 46, 34, kOpaqueWhite, true).writeInto(*written);
    EXPECT_EQ(written->getPixels(written->rect()), drawn->getPixels(drawn->rect()));
}

// Any window of a drawing, shrunk or enlarged, holds the pixels the whole drawing has there.
TEST(ScaledRows, AWindowHoldsThePixelsOfTheWholeDrawing) {
    const auto source = noisy(20, 15, true);
    for (double k : {0.3, 2.3, 31.0}) {
        const QTransform m = QTransform::fromScale(k, k);
        const int w = static_cast<int>(20 * k);
        const int h = static_cast<int>(15 * k);
        const auto whole = PixelBuffer::createForOverwrite(w, h);
        ScaledRows(*source, m, w, h, kTransparent, true).writeInto(*whole);
        const QRect window(w / 3, h / 4, w / 2 + 1, h / 2 + 1);
        const auto part = PixelBuffer::createForOverwrite(window.width(), window.height());
        ScaledRows(*source, m, window, kTransparent, true).writeInto(*part);
        EXPECT_EQ(part->getPixels(part->rect()), whole->getPixels(window)) << k;
    }
}

} // namespace
