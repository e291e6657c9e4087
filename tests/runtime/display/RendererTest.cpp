/*
 * Renders small trees into buffers and compares the result with known pixels, for clipping, group
 * blending, text and screen-only content. Blend modes are checked against a separate
 * floating-point model: blendRows() supplies colours, toRgba() and reference() work out the
 * result, and toArgb() packs it for comparison with the rendered pixel. That model assumes an
 * opaque backdrop, so new colour pairs must keep it. Hit testing is covered at the end on the same
 * kind of tree.
 */
#include "runtime/display/Renderer.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace rt {
namespace {

constexpr Argb kRed = 0xFFFF0000u;
constexpr Argb kBlue = 0xFF0000FFu;

Bitmap::Ptr solid(int w, int h, Argb argb) {
    return Bitmap::create(PixelBuffer::create(w, h, argb));
}

// A new buffer is filled with the start colour on each call, so two renders cannot affect each
// other and untouched pixels can be told from painted ones.
PixelBuffer::Ptr render(const DisplayObject& root, int w, int h, Argb start = kTransparent,
                        bool screen = false) {
    auto dest = PixelBuffer::create(w, h, start);
    renderToBuffer(root, *dest, {}, screen);
    return dest;
}

TEST(RendererTest, ScreenOnlyNodesShowOnlyOnScreen) {
    auto canvas = Canvas::create(4, 4);
    auto guide = solid(4, 4, kRed);
    guide->setScreenOnly(true);
    canvas->addChild(guide);
    // The start colour shows through because the guide is skipped when the screen flag is off.
    EXPECT_EQ(render(*canvas, 4, 4, kOpaqueWhite)->getPixel32(1, 1), kOpaqueWhite);
    EXPECT_EQ(render(*canvas, 4, 4, kOpaqueWhite, true)->getPixel32(1, 1), kRed);
}

TEST(RendererTest, CanvasClipsToItsSizeAndPaintsItsBacking) {
    auto canvas = Canvas::create(4, 3);
    canvas->setBacking(kOpaqueBlack);
    // Placed at column 2, the picture reaches to column 11 and row 9, far over the canvas of 4 by
    // 3. Pixel (3, 2) is the last one inside; the backing stops at the same edges.
    auto big = solid(10, 10, kRed);
    big->setPosition(2, 0);
    canvas->addChild(big);
    const auto out = render(*canvas, 10, 10, kOpaqueWhite);
    EXPECT_EQ(out->getPixel32(0, 0), kOpaqueBlack);
    EXPECT_EQ(out->getPixel32(3, 2), kRed);
    EXPECT_EQ(out->getPixel32(5, 1), kOpaqueWhite); // outside the canvas
    EXPECT_EQ(out->getPixel32(2, 5), kOpaqueWhite);
}

// A red backdrop on the canvas, a group holding a blue picture and a shape over its left half.
struct GroupRow {
    // Printed when a check fails, to tell which row it was.
    const char* what;
    BlendMode mode;
    // Alpha of the shape's fill. Alpha mode keeps this share of what lies below, while Erase
    // removes it.
    double shapeAlpha;
    bool layerGroup;
    Argb left;  // where the shape lies
    Argb right; // beside it
};

class GroupBlendTest : public ::testing::TestWithParam<GroupRow> {};

// The shape covers columns 0 to 2, so column 1 samples below it and column 4 beside it. Each row
// expects blue beside it: a mode that lowers alpha must not reach past the drawing's own bounds.
TEST_P(GroupBlendTest, ActsOnTheNearestGroup) {
    const GroupRow& row = GetParam();
    auto canvas = Canvas::create(6, 2);
    canvas->addChild(solid(6, 2, kRed));
    auto group = Sprite::create();
    group->addChild(solid(6, 2, kBlue));
    auto shape = Shape::create();
    // The green should not appear in any result, since Alpha and Erase use only the alpha of their
    // source.
    shape->graphics().beginFill(0x00FF00, row.shapeAlpha);
    shape->graphics().drawRect(0, 0, 3, 2);
    shape->setBlendMode(row.mode);
    group->addChild(shape);
    // Only the Layer mode gives the group pixels of its own for the shape to act on. Without it
    // the shape works on the canvas itself, and the red backdrop is removed along with the blue,
    // leaving 0.
    if (row.layerGroup) group->setBlendMode(BlendMode::Layer);
    canvas->addChild(group);
    const auto out = render(*canvas, 6, 2);
    EXPECT_EQ(out->getPixel32(1, 1), row.left) << row.what;
    EXPECT_EQ(out->getPixel32(4, 1), row.right) << row.what;
}

INSTANTIATE_TEST_SUITE_P(
    AlphaAndErase, GroupBlendTest,
    ::testing::Values(
        GroupRow{"erase inside a layer uncovers the backdrop", BlendMode::Erase, 1, true, kRed, kBlue},
        GroupRow{"erase outside a layer clears the canvas", BlendMode::Erase, 1, false, 0u, kBlue},
        GroupRow{"alpha 0 inside a layer uncovers the backdrop", BlendMode::Alpha, 0, true, kRed, kBlue},
        GroupRow{"alpha 0 outside a layer clears the canvas", BlendMode::Alpha, 0, false, 0u, kBlue},
        GroupRow{"alpha 1 keeps the group", BlendMode::Alpha, 1, true, kBlue, kBlue}));

TEST(RendererTest, DisposedBufferDrawsNothing) {
    // Run with and without a filter, because a filtered node takes another way through the
    // renderer and must not produce a glow from a buffer that has no pixels.
    for (bool filtered : {false, true}) {
        auto canvas = Canvas::create(4, 4);
        auto b = solid(4, 4, kRed);
        if (filtered) b->setFilters({GlowFilter{}});
        b->bitmapData()->dispose();
        canvas->addChild(b);
        EXPECT_EQ(render(*canvas, 4, 4, kOpaqueWhite)->getPixel32(2, 2), kOpaqueWhite) << filtered;
    }
}

// Straight colour reference of one mode over an opaque backdrop, per channel in 0..1.
struct Rgba {
    double r, g, b, a;
};

// Blends one channel of two opaque colours, cb from the backdrop and cs from the source; the
// source's alpha is applied later by reference(). Alpha and Erase are dealt with there and do not
// get this far. Another mode without a case here would fall to the default and be expected to
// leave the backdrop as it is.
double separable(BlendMode m, double cb, double cs) {
    switch (m) {
    case BlendMode::Normal:
    case BlendMode::Layer:
        return cs;
    case BlendMode::Multiply:
        return cb * cs;
    case BlendMode::Screen:
        return cb + cs - cb * cs;
    case BlendMode::Lighten:
        return std::max(cb, cs);
    case BlendMode::Darken:
        return std::min(cb, cs);
    case BlendMode::Difference:
        return std::abs(cb - cs);
    case BlendMode::Add:
        return std::min(1.0, cb + cs);
    case BlendMode::Subtract:
        return std::max(0.0, cb - cs);
    case BlendMode::Overlay:
        // Overlay picks its branch by the backdrop and Hardlight by the source; the formulas are
        // the same. Both branches meet at 0.5: with cb = 0.5 each gives cs.
        return cb <= 0.5 ? 2 * cb * cs : 1 - 2 * (1 - cb) * (1 - cs);
    case BlendMode::Hardlight:
        return cs <= 0.5 ? 2 * cb * cs : 1 - 2 * (1 - cb) * (1 - cs);
    case BlendMode::Invert:
        return 1 - cb;
    default:
        return cb;
    }
}

// Holds for an opaque backdrop only: b.a is not read, and the modes that blend colour return alpha
// 1. Alpha and Erase keep the backdrop's colour and change just its alpha, to s.a or 1 - s.a.
Rgba reference(BlendMode m, Rgba b, Rgba s) {
    if (m == BlendMode::Alpha) return {b.r, b.g, b.b, s.a};
    if (m == BlendMode::Erase) return {b.r, b.g, b.b, 1 - s.a};
    // The source's alpha weighs the blended colour against the bare backdrop. For 0x40FFFFFF in
    // Normal mode over black, alpha is 64 / 255 = 0.251, so a channel becomes 0.749 * 0 + 0.251 *
    // 1, which packs to 0x40.
    const auto c = [&](double cb, double cs) { return (1 - s.a) * cb + s.a * separable(m, cb, cs); };
    return {c(b.r, s.r), c(b.g, s.g), c(b.b, s.b), 1};
}

Argb toArgb(Rgba c) {
    // Clamped before scaling, since a value outside 0 to 1 would spill into the neighbouring
    // channel when the bytes are shifted together.
    const auto q = [](double v) { return static_cast<Argb>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return (q(c.a) << 24) | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}

Rgba toRgba(Argb c) {
    return {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, (c >> 24) / 255.0};
}

struct BlendRow {
    BlendMode mode;
    Argb backdrop;
    Argb source;
};

class BlendReferenceTest : public ::testing::TestWithParam<BlendRow> {};

TEST_P(BlendReferenceTest, MatchesTheFloatReference) {
    const BlendRow& row = GetParam();
    const Argb expected = toArgb(reference(row.mode, toRgba(row.backdrop), toRgba(row.source)));
    // Once as a plain picture (the fast path) and once through a group layer of its own.
    for (bool throughLayer : {false, true}) {
        auto canvas = Canvas::create(1, 1);
        canvas->addChild(solid(1, 1, row.backdrop));
        auto src = solid(1, 1, row.source);
        if (throughLayer) {
            // The mode sits on the holder and not on the picture, so the picture is first painted
            // into the holder's layer and the mode applies when that layer is put on the canvas.
            // Both ways must agree with the same reference.
            auto holder = Sprite::create();
            holder->addChild(src);
            holder->setBlendMode(row.mode);
            canvas->addChild(holder);
        } else {
            src->setBlendMode(row.mode);
            canvas->addChild(src);
        }
        const Argb got = render(*canvas, 1, 1)->getPixel32(0, 0);
        // Sets how far colours may be off: 3 levels for an opaque result, and int(2 + 3.98) = 5
        // for an alpha of 0x40. The lower limit of 0.01 avoids a division by zero and holds the
        // tolerance to 102.
        const double alpha = (got >> 24) / 255.0;
        for (int shift : {24, 16, 8, 0}) {
            if (shift != 24 && (expected >> 24) == 0) continue; // no colour without alpha
            const int g = static_cast<int>((got >> shift) & 255),
                      e = static_cast<int>((expected >> shift) & 255);
            // Colour read back from premultiplied pixels loses precision as alpha falls.
            const int tolerance = shift == 24 ? 2 : static_cast<int>(2 + 1.0 / std::max(alpha, 0.01));
            EXPECT_NEAR(g, e, tolerance)
                << blendModeName(row.mode) << (throughLayer ? " layer" : " direct") << " channel " << shift
                << std::hex << " got " << got << " want " << expected;
        }
    }
}

// Pairs each mode with four backdrop and source colours. The backdrops are opaque, as reference()
// requires, while the sources range from a quarter to full alpha. The cast relies on the modes
// being numbered from 0 without gaps up to kBlendModeCount.
std::vector<BlendRow> blendRows() {
    std::vector<BlendRow> rows;
    const std::vector<std::pair<Argb, Argb>> pairs{{0xFF336699u, 0xFFCC8844u},
                                                   {0xFF80FF10u, 0x80404040u},
                                                   {0xFFF0F0F0u, 0xC0E0A020u},
                                                   {0xFF000000u, 0x40FFFFFFu}};
    for (int m = 0; m < kBlendModeCount; ++m)
        for (const auto& [b, s] : pairs)
            rows.push_back({static_cast<BlendMode>(m), b, s});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(AllModes, BlendReferenceTest, ::testing::ValuesIn(blendRows()));

TEST(RendererTest, DrawToBufferWithAlphaChangesOnlyInsideTheShapesBounds) {
    auto member = PixelBuffer::create(10, 10, kRed);
    auto mask = Shape::create();
    // A fill of alpha 0 drawn in Alpha mode multiplies what lies below by 0, so columns 0 to 4 are
    // emptied. Column 5 must stay red: the buffer is not masked as a whole.
    mask->graphics().beginFill(0, 0);
    mask->graphics().drawRect(0, 0, 5, 10);
    drawToBuffer(*mask, *member, {}, 1.0, BlendMode::Alpha);
    EXPECT_EQ(member->getPixel32(4, 5) >> 24, 0u);
    EXPECT_EQ(member->getPixel32(5, 5), kRed); // the first column beside the shape
}

TEST(RendererTest, TextFieldDecorationsAreScreenOnly) {
    auto canvas = Canvas::create(200, 60);
    auto t = TextField::create();
    TextFormat f;
    f.size = 30;
    f.color = 0x000000;
    t->setTextFormat(f);
    t->setAutoSize(AutoSize::Left);
    t->setText("Hello");
    t->setBackground(true);
    t->setBackgroundColor(0xFFEEFF);
    t->setBorder(true);
    canvas->addChild(t);
    const auto saved = render(*canvas, 200, 60);
    const auto shown = render(*canvas, 200, 60, kTransparent, true);
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            inked += (saved->getPixel32(x, y) >> 24) > 128;
    // The letters belong to the saved picture as well, so it cannot pass by being empty.
    EXPECT_GT(inked, 50);
    // Neither border nor background reaches the saved picture. On screen, (0, 0) lies on the
    // border and (3, 3) on the background within it.
    EXPECT_EQ(saved->getPixel32(1, 1), 0u);
    EXPECT_EQ(shown->getPixel32(3, 3), 0xFFFFEEFFu);
    EXPECT_EQ(shown->getPixel32(0, 0), 0xFF000000u);
}

// White text typed on the pale input box reads dark on screen; the drawing that is saved keeps it white.
TEST(RendererTest, TypedTextReadsOnTheInputBox) {
    auto canvas = Canvas::create(200, 60);
    auto t = TextField::create();
    TextFormat f;
    f.size = 30;
    f.color = 0xFFFFFF;
    t->setTextFormat(f);
    t->setAutoSize(AutoSize::Left);
    t->setText("Hello");
    t->setBackground(true);
    t->setBackgroundColor(0xFFEEFF);
    t->setInput(true);
    canvas->addChild(t);
    // The two start colours differ on purpose. The pale box has a grey value near 246, so a value
    // below 64 on screen must come from the letters. In the saved picture the box is left out, and
    // on black only light letters can be bright.
    const auto shown = render(*canvas, 200, 60, kOpaqueWhite, true);
    const auto saved = render(*canvas, 200, 60, kOpaqueBlack);
    // Each starts at the far end of its range, so the first pixel replaces it unless it is equally
    // extreme.
    int darkest = 255, brightest = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            darkest = std::min(darkest, qGray(shown->getPixel32(x, y)));
            brightest = std::max(brightest, qGray(saved->getPixel32(x, y)));
        }
    EXPECT_LT(darkest, 64);
    EXPECT_GT(brightest, 200);
}

// Gives the last column holding a pixel of alpha above 64, or -1 when there is none. The threshold
// passes over the faint rim left by antialiasing.
int rightmostInk(const PixelBuffer& b) {
    int right = -1;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if ((b.getPixel32(x, y) >> 24) > 64) right = std::max(right, x);
    return right;
}

TEST(RendererTest, PaintedTextSpansItsMeasuredWidth) {
    for (double spacing : {0.0, 12.0}) {
        auto canvas = Canvas::create(400, 60);
        auto t = TextField::create();
        TextFormat f;
        f.size = 30.5;
        f.letterSpacing = spacing;
        t->setTextFormat(f);
        t->setText("WWWW");
        canvas->addChild(t);
        // The measured width counts the spacing after each letter, the last one included, but that
        // final gap holds no ink. With a spacing of 12, four letters add 48 to the width and only
        // 36 of it lies between them, so one spacing is taken off.
        const double expectedRight = TextField::kGutter + t->textWidth() - spacing;
        EXPECT_NEAR(rightmostInk(*render(*canvas, 400, 60)), expectedRight, 4) << spacing;
    }
}

TEST(RendererTest, HitTestFindsTheDeepestTouchableNode) {
    auto canvas = Canvas::create(50, 50);
    auto container = Sprite::create();
    // Fully transparent, yet it makes the container touchable: the hit at (40, 40) finds it
    // through this rectangle alone.
    container->graphics().beginFill(0, 0);
    container->graphics().drawRect(0, 0, 50, 50);
    auto text = TextField::create();
    text->setFieldSize(20, 10);
    text->setPosition(10, 10);
    container->addChild(text);
    container->addChild(solid(50, 50, kRed)); // pictures above take no touches
    canvas->addChild(container);
    EXPECT_EQ(hitTest(*canvas, QPointF(15, 15)), text.get());
    EXPECT_EQ(hitTest(*canvas, QPointF(40, 40)), container.get());
    // Hiding the container takes its descendants out of the search too, so the text field is no
    // longer found although it is visible itself.
    container->setVisible(false);
    EXPECT_EQ(hitTest(*canvas, QPointF(15, 15)), nullptr);
}

} // namespace
} // namespace rt
