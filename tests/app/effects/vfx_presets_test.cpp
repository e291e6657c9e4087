/*
 * Runs each preset over a generated opaque picture and checks both halves of what comes back: the
 * pixels, which runVfxPreset rewrites in place, and the outcome, which carries the filters, alpha,
 * matrix and guide still to be applied. Because the input buffer is consumed, a test builds a
 * fresh picture for each run and for each reference. Results that depend on the filters are
 * rendered through a canvas before comparison. Most expected positions are percentages of the
 * canvas worked out by hand. The later tests do the same for the fade masks, which change alpha
 * directly, and for the area they work in.
 */
#include "effects/vfx_layer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/Renderer.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using lumivex::runVfxPreset;
using lumivex::VfxPass;
using lumivex::VfxValues;

constexpr int kW = 200;
constexpr int kH = 150;

// An opaque picture whose every pixel differs from its neighbours, so a move shows.
rt::PixelBuffer::Ptr picture(int w = kW, int h = kH) {
    // The same size gives the same pixels each time, so a second call serves as the untouched
    // original. Red is distinct for 256 columns and green for 256 rows, so on the default size no
    // two pixels are equal; larger pictures repeat every 256 px.
    auto p = rt::PixelBuffer::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->setPixel32(x, y, 0xFF000000u | ((x * 5 % 256) << 16) | ((y * 7 % 256) << 8) | ((x + y) % 256));
    // Marks the buffer as written once the single-pixel writes are done.
    p->touch();
    return p;
}

// Takes the top byte of the ARGB value as a signed int, so tests can add margins and compare
// without unsigned wraparound.
int alphaAt(const rt::PixelBuffer& p, int x, int y) {
    return static_cast<int>(p.getPixel32(x, y) >> 24);
}

// The reference picture and an effect picture that pushes every pixel right and down.
struct Pictures {
    // Mid grey, 0x80 in each colour channel, is the value that stands for no displacement.
    rt::PixelBuffer::Ptr base = rt::PixelBuffer::create(64, 64, 0xFF808080u);
    rt::PixelBuffer::Ptr effect = rt::PixelBuffer::create(64, 64, 0xFFC0C080u);
    // The view holds raw pointers, so the Pictures object has to outlive the preset run that uses
    // it.
    lumivex::VfxPictures view() const { return {base.get(), effect.get()}; }
};

// The member drawn in a canvas of its own size on white, as the renderer shows it.
rt::PixelBuffer::Ptr shown(const rt::PixelBuffer::Ptr& pixels, const lumivex::VfxOutcome& look) {
    // Only the filters of the outcome are used here. Alpha and matrix are left out, so presets
    // that set those need drawn() instead.
    auto canvas = rt::Canvas::create(pixels->width(), pixels->height());
    auto member = rt::Bitmap::create(pixels);
    member->setFilters(look.filters);
    canvas->addChild(member);
    auto out = rt::PixelBuffer::create(pixels->width(), pixels->height(), rt::kOpaqueWhite);
    rt::renderToBuffer(*canvas, *out);
    return out;
}

// Presets 10 to 13 leave only the feathered patch: transparent outside R1 and in the corners of R0.
class VfxWarpPatch : public testing::TestWithParam<int> {};

TEST_P(VfxWarpPatch, OnlyTheFeatheredPatchRemains) {
    const int preset = GetParam();
    Pictures pics;
    auto pixels = picture();
    // The values run e, x, y, w, h. With x 25 and y 20 the patch starts at 25 % of 200 = 50 and 20
    // % of 150 = 30; w 40 becomes 41, and 41 % of 150 is 61.5, cut to 61.
    const VfxValues v = lumivex::vfxAdjusted(preset, {50, 25, 20, 40, 10});
    const auto look = runVfxPreset(preset, v, VfxPass{*pixels, 1.0, true}, pics.view());
    // d = 41 % of the height: a square patch of 61 px at (50, 30).
    ASSERT_EQ(look.filters.size(), 1u);
    const auto* d = look.filters[0].as<rt::DisplacementMapFilter>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->mapBitmap->width(), 61);
    EXPECT_EQ(d->mapPoint, QPoint(50, 30));
    EXPECT_EQ(d->mode, rt::DisplacementMode::Ignore);
    // The scale follows the adjusted e, so it differs by preset: e 50 stays 50 for preset 11 and
    // gives 100, while the others halve it to 25 and give 50.
    EXPECT_DOUBLE_EQ(d->scaleX, 2 * v.e);
    const QRect r0(50, 30, 61, 61);
    // R1 is R0 grown by the reach of the feathering blur. For preset 10, e is 25 and h is 5, so
    // the blur is 5 + 5 + 5 = 15 on each axis.
    const QRect r1 =
        rt::PixelBuffer::generateFilterRect(r0, rt::BlurFilter{5 + v.e / 5 + v.h, 5 + v.e / 5 + v.h, 3});
    for (int y = 0; y < kH; y += 3)
        for (int x = 0; x < kW; x += 3)
            if (!r1.contains(x, y)) {
                // A fatal check, so a wrong patch stops at its first bad pixel and does not report
                // thousands.
                ASSERT_EQ(alphaAt(*pixels, x, y), 0) << x << "," << y;
            }
    // The corners are probed one pixel inside R0. They must be empty although they belong to the
    // patch, while the centre at (80, 60) stays nearly opaque.
    EXPECT_EQ(alphaAt(*pixels, r0.left() + 1, r0.top() + 1), 0);
    EXPECT_EQ(alphaAt(*pixels, r0.right() - 1, r0.bottom() - 1), 0);
    EXPECT_GT(alphaAt(*pixels, r0.center().x(), r0.center().y()), 200);
    ASSERT_TRUE(look.guide);
    // The guide's drawing reaches one pixel past the patch on each side, so that margin is taken
    // off before comparing.
    EXPECT_EQ(look.guide->drawing.bounds().toAlignedRect().adjusted(1, 1, -1, -1), r0);
}

INSTANTIATE_TEST_SUITE_P(Presets, VfxWarpPatch, testing::Values(10, 11, 12, 13));

// Pins how raw values are adjusted before a run: preset 11 keeps e 60 where 10, 12 and 13 halve it
// to 30, and those three halve h from 40 to 20 as well.
TEST(VfxPresets, CrystallizeMovesTwiceAsFarAsTheOthersAtOneEye) {
    EXPECT_DOUBLE_EQ(lumivex::vfxAdjusted(11, {60, 0, 0, 0, 40}).e, 60);
    for (int preset : {10, 12, 13}) {
        EXPECT_DOUBLE_EQ(lumivex::vfxAdjusted(preset, {60, 0, 0, 0, 40}).e, 30);
        EXPECT_DOUBLE_EQ(lumivex::vfxAdjusted(preset, {60, 0, 0, 0, 40}).h, 20);
    }
    EXPECT_DOUBLE_EQ(lumivex::vfxAdjusted(9, {60, 0, 0, 0, 0}).e, 80);
    EXPECT_DOUBLE_EQ(lumivex::vfxAdjusted(14, {60, 0, 0, 50, 0}).w, 51);
    EXPECT_DOUBLE_EQ(lumivex::vfxAdjusted(14, {60, 0, 0, 50, 0}).e, 20);
}

TEST(VfxPresets, LensLeavesOnlyItsDiscAndSizesItsMapFromBothSides) {
    // 400 × 300: px 4, py 3, w′ 51 gives r = ⌊51 × 7 / 4⌋ = 89.
    auto pixels = picture(400, 300);
    const VfxValues v = lumivex::vfxAdjusted(14, {30, 10, 10, 50, 0});
    const auto look = runVfxPreset(14, v, VfxPass{*pixels, 1.0, true}, {});
    ASSERT_EQ(look.filters.size(), 1u);
    const auto* d = look.filters[0].as<rt::DisplacementMapFilter>();
    // The map is a square that just holds the disc: 2 × 89 = 178.
    EXPECT_EQ(d->mapBitmap->width(), 178);
    EXPECT_EQ(d->componentY, rt::Channel::Blue);
    // The centre is the top left corner, 10 % of 400 and 10 % of 300, plus the radius on both
    // axes: (129, 119).
    const QPointF c(40 + 89, 30 + 89);
    for (int y = 0; y < 300; y += 4)
        for (int x = 0; x < 400; x += 4)
            if (std::hypot(x + 0.5 - c.x(), y + 0.5 - c.y()) > 90) {
                ASSERT_EQ(alphaAt(*pixels, x, y), 0) << x << "," << y;
            }
    EXPECT_EQ(alphaAt(*pixels, 129, 119), 255);
    ASSERT_TRUE(look.guide);
    // The guide is placed by the top left corner of the disc's box, not by its centre.
    EXPECT_EQ(look.guide->at, QPointF(40, 30));

    // On 100 × 100 one percent is 1 px both ways, so r = ⌊w′ × 2 / 4⌋, which w 0 leaves at 0.
    auto small = picture(100, 100);
    const auto none =
        runVfxPreset(14, lumivex::vfxAdjusted(14, {30, 10, 10, 0, 0}), VfxPass{*small, 1, true}, {});
    EXPECT_TRUE(none.filters.empty()); // a radius of 0: no map, and nothing lies inside the disc
    EXPECT_EQ(alphaAt(*small, 50, 50), 0);
}

TEST(VfxPresets, MirrorsShowFlippedWithTheirOpaqueSideAtTheBottom) {
    for (int preset : {8, 9}) {
        auto pixels = picture();
        const VfxValues v = lumivex::vfxAdjusted(preset, {80, 0, 0, 100, 100});
        const auto look = runVfxPreset(preset, v, VfxPass{*pixels, 1.0, true}, {});
        ASSERT_TRUE(look.matrix);
        // The matrix maps y to 150 − y and leaves x alone, so the member's first row lands on the
        // canvas's last and the picture stays within its own bounds.
        EXPECT_EQ(*look.matrix, QTransform(1, 0, 0, -1, 0, kH));
        // In its own pixels the member fades downwards, so the flip puts the opaque row at the bottom.
        EXPECT_GT(alphaAt(*pixels, kW / 2, 2), alphaAt(*pixels, kW / 2, kH - 3) + 50);
        // Preset 8 hands its e of 80 over as a layer alpha of 0.8; preset 9 leaves the layer at
        // full alpha.
        EXPECT_EQ(look.alpha, preset == 8 ? 0.8 : 1.0);
        EXPECT_FALSE(look.guide);
    }
}

// The member as its canvas draws it, flip and alpha included, over nothing.
rt::PixelBuffer::Ptr drawn(const rt::PixelBuffer::Ptr& pixels, const lumivex::VfxOutcome& look) {
    // The transparent background keeps the result's own alpha readable. On white, as in shown(), a
    // faded pixel would come out opaque.
    auto canvas = rt::Canvas::create(pixels->width(), pixels->height());
    auto member = rt::Bitmap::create(pixels);
    member->setFilters(look.filters);
    member->setAlpha(look.alpha);
    if (look.matrix) member->setMatrix(*look.matrix);
    canvas->addChild(member);
    auto out = rt::PixelBuffer::create(pixels->width(), pixels->height(), rt::kTransparent);
    rt::renderToBuffer(*canvas, *out);
    return out;
}

TEST(VfxPresets, MirrorsShiftThePictureByTheirXAndYInBothPasses) {
    // x 50 and y 25 on a canvas of 256 × 512 scale the map's red by 1 pixel a step on both axes (by 2 on
    // 512 × 1024), so the mirrored picture at (X, Y) shows what it held at (X + k·(R − 128), Y − k·(R −
    // 128)).
    struct Pass {
        // s is the scale given to the pass, and k is how many pixels one step of the map's red
        // moves the picture at that canvas size.
        int w, h;
        double s;
        bool preview;
        int k;
    };
    for (int preset : {8, 9}) {
        for (const Pass pass : {Pass{256, 512, 0.5, true, 1}, Pass{512, 1024, 1.0, false, 2}}) {
            // Replaces the caller's buffer with a new picture and runs the preset on it, so the
            // pointer and the returned outcome belong together.
            const auto build = [&](double x, double y, rt::PixelBuffer::Ptr& pixels) {
                pixels = picture(pass.w, pass.h);
                const VfxValues v = lumivex::vfxAdjusted(preset, {90, x, y, 60, 80});
                return runVfxPreset(preset, v, VfxPass{*pixels, pass.s, pass.preview}, {});
            };
            rt::PixelBuffer::Ptr still, moving;
            // drawn() takes the pointer by reference, so it sees the buffer that build() assigns
            // whichever argument is evaluated first. Passed by value, it could still be null.
            const auto reference = drawn(still, build(0, 0, still));
            const auto look = build(50, 25, moving);
            const auto shifted = drawn(moving, look);
            const auto& map = *look.filters.at(0).as<rt::DisplacementMapFilter>()->mapBitmap;
            for (int y = 0; y < pass.h; y += 3)
                for (int x = 0; x < pass.w; x += 3) {
                    // The shift binds tighter than the mask, so this isolates the red byte. Red
                    // 138 with k 2 gives a step of 20, and (x, y) must then show the reference at
                    // (x + 20, y − 20); red 128 gives no step.
                    const int step = pass.k * (static_cast<int>(map.getPixel32(x, y) >> 16 & 0xFF) - 128);
                    const int sx = x + step, sy = y - step;
                    const bool inside = sx >= 0 && sy >= 0 && sx < pass.w && sy < pass.h;
                    // Whole ARGB values are compared, so the fade has to travel with the picture.
                    // A source point off the canvas must give a fully transparent pixel, not a
                    // repeated edge.
                    ASSERT_EQ(shifted->getPixel32(x, y), inside ? reference->getPixel32(sx, sy) : 0u)
                        << "preset " << preset << (pass.preview ? " preview" : " document") << " at " << x
                        << "," << y;
                }
        }
    }
}

TEST(VfxPresets, CheckerGlassAtEyeZeroMovesNothing) {
    auto pixels = picture();
    const auto look = runVfxPreset(15, {0, 40, 40, 10, 50}, VfxPass{*pixels, 1.0, true}, {});
    ASSERT_EQ(look.filters.size(), 1u);
    const auto* d = look.filters[0].as<rt::DisplacementMapFilter>();
    EXPECT_EQ(d->mode, rt::DisplacementMode::Clamp);
    // The filter is present with a positive scale even at e 0, so the unchanged picture below is
    // not the result of a missing or zero-scaled filter.
    EXPECT_GT(d->scaleX, 0);
    const auto plain = shown(picture(), {});
    const auto warped = shown(pixels, look);
    EXPECT_EQ(warped->getPixels(warped->rect()), plain->getPixels(plain->rect()));

    // The counterpart with e 40 must change the picture, which shows that the equality above can
    // fail.
    auto moved = picture();
    const auto glass = runVfxPreset(15, {40, 40, 40, 0, 0}, VfxPass{*moved, 1.0, true}, {});
    const auto result = shown(moved, glass);
    EXPECT_NE(result->getPixels(result->rect()), plain->getPixels(plain->rect()));
}

// The preview recolours before it displaces and the document displaces first, so the map sits at
// index 1 in one list and index 0 in the other. The blur comes last in both and halves with the
// scale, 5 to 2.5.
TEST(VfxPresets, NoiseIsTheSameAtEveryBuildAndItsPassesOrderTheirFilters) {
    auto first = picture();
    auto second = picture();
    const VfxValues v{40, 5, 30, 10, 100};
    const auto a = runVfxPreset(6, v, VfxPass{*first, 0.5, true}, {});
    const auto b = runVfxPreset(6, v, VfxPass{*second, 1.0, false}, {});
    ASSERT_EQ(a.filters.size(), 3u);
    ASSERT_EQ(b.filters.size(), 3u);
    EXPECT_TRUE(a.filters[0].is<rt::ColorMatrixFilter>());
    EXPECT_TRUE(a.filters[1].is<rt::DisplacementMapFilter>());
    EXPECT_TRUE(b.filters[0].is<rt::DisplacementMapFilter>());
    EXPECT_TRUE(b.filters[1].is<rt::ColorMatrixFilter>());
    EXPECT_DOUBLE_EQ(a.filters[2].as<rt::BlurFilter>()->blurX, 2.5);
    EXPECT_DOUBLE_EQ(b.filters[2].as<rt::BlurFilter>()->blurX, 5);
    const auto& mapA = *a.filters[1].as<rt::DisplacementMapFilter>()->mapBitmap;
    const auto& mapB = *b.filters[0].as<rt::DisplacementMapFilter>()->mapBitmap;
    // Two separate runs give byte-identical maps, although scale and pass differ, because both
    // pictures have the same size.
    EXPECT_EQ(mapA.getPixels(mapA.rect()), mapB.getPixels(mapB.rect()));
}

TEST(VfxPresets, AreaPresetsClearEverythingOutsideTheirArea) {
    // Preset 4: an opaque box with its pixels as they were, everything else transparent.
    auto box = picture();
    const auto bright = runVfxPreset(4, {50, 25, 20, 50, 40}, VfxPass{*box, 1.0, true}, {});
    // The pixel inside the box is compared with a fresh picture, so the effect itself has to come
    // from the one filter and not from the buffer.
    EXPECT_EQ(box->getPixel32(100, 60), picture()->getPixel32(100, 60));
    EXPECT_EQ(alphaAt(*box, 10, 10), 0);
    EXPECT_EQ(alphaAt(*box, 160, 100), 0);
    ASSERT_EQ(bright.filters.size(), 1u);
    EXPECT_FALSE(bright.guide);

    // Preset 2: the guide is the grown rectangle G, and nothing outside G stays.
    auto motion = picture();
    const auto blurred = runVfxPreset(2, {82, 0, 30, 100, 50}, VfxPass{*motion, 1.0, true}, {});
    ASSERT_TRUE(blurred.guide);
    const QRect g = blurred.guide->drawing.bounds().toAlignedRect().adjusted(1, 1, -1, -1);
    // The ungrown area is x 0 and y 30 % of 150 = 45, with a width of 100 % and a height of 50 %
    // of 150 = 75. G is that rectangle grown by the blur's reach.
    EXPECT_EQ(g, rt::PixelBuffer::generateFilterRect(QRect(0, 45, 200, 75), rt::BlurFilter{128, 10, 1}));
    EXPECT_EQ(alphaAt(*motion, 100, 10), 0);
    EXPECT_GT(alphaAt(*motion, 100, 82), 200);
    // No filter is handed back, so the effect is already in the pixels.
    EXPECT_TRUE(blurred.filters.empty());

    // Preset −1 must leave both the pixels and the outcome alone.
    auto none = picture();
    const auto plain = runVfxPreset(-1, {50, 25, 20, 50, 40}, VfxPass{*none, 1.0, true}, {});
    EXPECT_TRUE(plain.filters.empty());
    EXPECT_EQ(none->getPixels(none->rect()), picture()->getPixels(none->rect()));
}

TEST(VfxPresets, PixelAmountsTakeTheScaleAndPercentSizesDoNot) {
    auto preview = picture();
    auto document = picture();
    const VfxValues v{0, 30, 100, 40, 100};
    const auto small = runVfxPreset(0, v, VfxPass{*preview, 0.5, true}, {});
    const auto large = runVfxPreset(0, v, VfxPass{*document, 1.0, false}, {});
    // The same values give a blur of 20 at scale 1.0 and 10 at 0.5, while the two buffers below
    // stay equal because nothing drawn in them depends on the scale.
    EXPECT_DOUBLE_EQ(small.filters.at(1).as<rt::BlurFilter>()->blurX, 10);
    EXPECT_DOUBLE_EQ(large.filters.at(1).as<rt::BlurFilter>()->blurX, 20);
    EXPECT_EQ(preview->getPixels(preview->rect()), document->getPixels(document->rect()));
}

// Masks 1 to 4 clear the picture outside the area; masks 5 to 7 leave it opaque there.
struct FadeCase {
    int mask;
    bool clearsOutside;
};

class VfxFade : public testing::TestWithParam<FadeCase> {};

TEST_P(VfxFade, WorksInsideTheEffectAreaOnly) {
    const FadeCase& c = GetParam();
    auto pixels = picture();
    // Covers x 50 to 150 and y 30 to 110, so both probes, (10, 10) and (190, 140), lie outside it.
    const QRectF area(50, 30, 100, 80);
    ASSERT_TRUE(lumivex::drawVfxFade(*pixels, c.mask, 50, area));
    EXPECT_EQ(alphaAt(*pixels, 10, 10), c.clearsOutside ? 0 : 255);
    EXPECT_EQ(alphaAt(*pixels, 190, 140), c.clearsOutside ? 0 : 255);
    int changed = 0;
    for (int y = 30; y < 110; ++y)
        for (int x = 50; x < 150; ++x)
            changed += alphaAt(*pixels, x, y) < 250;
    EXPECT_GT(changed, 100);
}

INSTANTIATE_TEST_SUITE_P(Masks, VfxFade,
                         testing::Values(FadeCase{1, true}, FadeCase{2, true}, FadeCase{3, true},
                                         FadeCase{4, true}, FadeCase{5, false}, FadeCase{6, false},
                                         FadeCase{7, false}));

TEST(VfxFadeMasks, GradientsRunAsTheirStopsSay) {
    const QRectF area(0, 0, kW, kH);
    auto radial = picture();
    lumivex::drawVfxFade(*radial, 1, 50, area);
    EXPECT_EQ(alphaAt(*radial, 100, 75), 255);
    EXPECT_EQ(alphaAt(*radial, 1, 1), 0);
    auto linear = picture();
    lumivex::drawVfxFade(*linear, 2, 50, area);
    EXPECT_EQ(alphaAt(*linear, 2, 75), 255);
    EXPECT_LT(alphaAt(*linear, 198, 75), 10);
    auto fadeIn = picture();
    lumivex::drawVfxFade(*fadeIn, 3, 50, area);
    EXPECT_LT(alphaAt(*fadeIn, 2, 75), 10);
    EXPECT_EQ(alphaAt(*fadeIn, 198, 75), 255);
    // The hole's middle stop has alpha 0.8, so the ring at the amount is not yet opaque.
    auto hole = picture();
    lumivex::drawVfxFade(*hole, 4, 50, area);
    EXPECT_LT(alphaAt(*hole, 100, 75), 5);
    // The area is 200 wide, so amount 50 puts the middle stop 50 px from the centre, at x 150,
    // where 0.8 × 255 = 204.
    EXPECT_NEAR(alphaAt(*hole, 150, 75), 204, 3);
}

TEST(VfxFadeMasks, DotScaleIsRaisedOnlyFromZeroAndTinyTilesDrawNothing) {
    const QRectF area(0, 0, 400, 400);
    // v = 2 gives cells of 0.5 % (2 px) that repeat every two pixels; v = 4 cells of 4 px.
    auto half = picture(400, 400);
    lumivex::drawVfxFade(*half, 7, 2, area);
    // A cell size raised to that of v 4 would break this two-pixel repeat, so small amounts other
    // than zero are taken as given.
    EXPECT_EQ(alphaAt(*half, 0, 0), alphaAt(*half, 2, 0));
    auto whole = picture(400, 400);
    lumivex::drawVfxFade(*whole, 7, 4, area);
    EXPECT_NE(alphaAt(*whole, 0, 1), alphaAt(*whole, 2, 1));
    EXPECT_EQ(alphaAt(*whole, 0, 1), alphaAt(*whole, 4, 1));
    auto zero = picture(400, 400);
    lumivex::drawVfxFade(*zero, 7, 0, area);
    // Amount 0 draws exactly what amount 4 draws.
    EXPECT_EQ(zero->getPixels(zero->rect()), whole->getPixels(whole->rect()));

    auto tiny = picture();
    // False means nothing was drawn, here for tiles that are too small and for mask 0. The last
    // check confirms that neither call touched a pixel.
    EXPECT_FALSE(lumivex::drawVfxFade(*tiny, 6, 1, QRectF(0, 0, 150, 100)));
    EXPECT_FALSE(lumivex::drawVfxFade(*tiny, 0, 50, QRectF(0, 0, 150, 100)));
    EXPECT_EQ(tiny->getPixels(tiny->rect()), picture()->getPixels(tiny->rect()));
}

TEST(VfxFadeMasks, TheAreaFollowsThePresetFromUnadjustedValues) {
    const VfxValues v{60, 10, 20, 30, 40};
    // x 10 % of 400 = 40, y 20 % of 300 = 60, w 30 % of 400 = 120 and h 40 % of 300 = 120.
    EXPECT_EQ(lumivex::vfxFadeArea(3, v, 400, 300), QRectF(40, 60, 120, 120));
    // The area is square for preset 11: 124 is 31 % of 400, one percent more than w, and h 40
    // plays no part.
    EXPECT_EQ(lumivex::vfxFadeArea(11, v, 400, 300), QRectF(40, 60, 124, 124));
    // These presets have no area of their own here, so the fade covers the whole canvas.
    for (int preset : {-1, 0, 1, 5, 9, 14, 15})
        EXPECT_EQ(lumivex::vfxFadeArea(preset, v, 400, 300), QRectF(0, 0, 400, 300));
}

} // namespace
