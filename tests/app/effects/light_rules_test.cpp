/*
 * Checks the rules beneath the light and smoke panels by calling their functions directly on
 * numbers and in-memory pixel buffers, with no app or panel involved. Tables of inputs and
 * expected results cover sizing, blend choice and turning. The resize is also compared pixel by
 * pixel with a plain smoothed draw, and the edge fade is sampled at chosen points.
 */
#include "effects/lens_resize_bitmap.h"
#include "effects/light_smoke.h"

#include <gtest/gtest.h>

namespace {

TEST(LightSmokeRules, NarrowCanvasShrinksThePicture) {
    // The rows sit on both sides of each limit. From 749 down to 149 they match 15000 / width
    // rounded down: 600 gives 25 and 149 gives 100. At 750 there is no shrinking, and from 148
    // down the result stays at -90.
    const std::vector<std::pair<int, double>> rows{{1000, 0},  {750, 0},    {749, -20}, {600, -25},
                                                   {375, -40}, {149, -100}, {148, -90}, {20, -90}};
    for (const auto& [width, size] : rows)
        EXPECT_EQ(lumivex::narrowCanvasSize(width), size) << width;
}

TEST(LightSmokeRules, BlendTablesAndPresetStarts) {
    const lumivex::OverlayLayer& light = lumivex::lightLayer();
    const lumivex::OverlayLayer& smoke = lumivex::smokeLayer();
    EXPECT_EQ(lumivex::overlayBlend(light, 2), rt::BlendMode::Lighten);
    EXPECT_EQ(lumivex::overlayBlend(smoke, 4), rt::BlendMode::Multiply);
    EXPECT_EQ(lumivex::overlayBlend(light, 5), rt::BlendMode::Normal);
    // -1 is the index of a list with nothing selected, and it must still give a usable mode.
    EXPECT_EQ(lumivex::overlayBlend(smoke, -1), rt::BlendMode::Normal);
    for (int preset = 0; preset < light.presetCount; ++preset) {
        // Light presets start at blend index 1, apart from preset 4, which starts at 0.
        EXPECT_EQ(light.blendAtPreset(preset), preset == 4 ? 0 : 1) << preset;
        EXPECT_EQ(light.softEdge(preset), preset == 0 || preset == 3 || preset >= 9) << preset;
    }
    for (int preset = 0; preset < smoke.presetCount; ++preset) {
        EXPECT_EQ(smoke.blendAtPreset(preset), 0);
        EXPECT_FALSE(smoke.softEdge(preset));
    }
}

TEST(LightSmokeRules, LensFitHonoursOneSideAndStaysTransparent) {
    // Source size, asked size, expected size. A source wider than tall follows the asked width;
    // the others, squares included, follow the height. The remaining side keeps the proportions:
    // 200 × 150 at width 135 gives 101.25, cut to 101.
    struct Row {
        int w, h;
        double tw, th;
        int ew, eh;
    };
    for (const Row& r : std::vector<Row>{{400, 300, 200, 999, 200, 150},
                                         {300, 400, 999, 200, 150, 200},
                                         {200, 200, 1, 50, 50, 50},
                                         {200, 150, 135, 0, 135, 101},
                                         {400, 300, 600, 0, 600, 450}}) {
        const lumivex::PixelSize s = lumivex::lensFitSize(r.w, r.h, r.tw, r.th);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(s, (lumivex::PixelSize{r.ew, r.eh})) << r.w << "x" << r.h << " to " << r.tw;
    }
    auto source = rt::PixelBuffer::create(40, 20, 0x80FF0000u);
    auto fit = lumivex::Lens_resizeBitmap(*source, 80, 0);
    ASSERT_EQ(fit->width(), 80);
    EXPECT_EQ(fit->height(), 40);
    EXPECT_EQ(fit->getPixel32(40, 20) >> 24, 0x80u); // the source's own alpha, not white beneath
    // The resize returns a new buffer and leaves its source alone.
    EXPECT_EQ(source->width(), 40);
    EXPECT_EQ(lumivex::Lens_resizeBitmap(*source, 0, 0)->width(), 1); // no side below one pixel
}

TEST(LightSmokeRules, LensFitGivesTheSmoothedDrawOverTransparency) {
    auto source = rt::PixelBuffer::createForOverwrite(37, 23);
    // A fixed seed gives the same pixels in every run, so a failure can be repeated.
    std::uint32_t s = 7;
    for (int y = 0; y < source->height(); ++y)
        for (int x = 0; x < source->width(); ++x) {
            // Unsigned arithmetic wraps without undefined behaviour. The state advances on clear
            // columns too.
            s = s * 1664525u + 1013904223u;
            source->setPixel32(x, y, x % 5 == 0 ? 0u : s); // translucent, with fully clear columns
        }
    // Covers the unchanged size, enlarging, a fractional width and strong shrinking.
    for (double width : {37.0, 80.0, 29.5, 11.0, 3.0}) {
        const lumivex::PixelSize size = lumivex::lensFitSize(37, 23, width, 0);
        // The scale comes from the asked width, not the whole-pixel buffer size, so 29.5 draws at
        // 29.5 / 37.
        const double k = width / 37;
        auto expected = rt::PixelBuffer::create(size.width, size.height, rt::kTransparent);
        expected->draw(*source, QTransform::fromScale(k, k), 1.0, rt::BlendMode::Normal, std::nullopt, true);
        auto fit = lumivex::Lens_resizeBitmap(*source, width, 0);
        ASSERT_EQ(fit->rect(), expected->rect()) << width;
        for (int y = 0; y < fit->height(); ++y)
            for (int x = 0; x < fit->width(); ++x)
                ASSERT_EQ(fit->row(y)[x], expected->row(y)[x]) << width << " at " << x << "," << y;
    }
}

TEST(LightSmokeRules, TurnSwapsSidesAndSizeScalesBoth) {
    auto source = rt::PixelBuffer::create(300, 200, rt::kTransparent);
    // One marked corner shows the direction of a turn: 1 is a half turn, 2 a quarter clockwise and
    // 3 a quarter counter-clockwise. Size is a percentage change, so -50 halves both sides.
    source->setPixel32(0, 0, 0xFFFF0000u);
    struct Row {
        int turn;
        double size;
        int w, h;
        QPoint red;
    };
    for (const Row& r : std::vector<Row>{{0, 0, 300, 200, {0, 0}},
                                         {1, 0, 300, 200, {299, 199}},
                                         {2, 0, 200, 300, {199, 0}},
                                         {3, 0, 200, 300, {0, 299}},
                                         {0, -50, 150, 100, {0, 0}},
                                         {0, 50, 450, 300, {0, 0}}}) {
        auto t = lumivex::turnedAndSized(*source, r.turn, r.size);
        EXPECT_EQ(t->width(), r.w) << r.turn << " " << r.size;
        EXPECT_EQ(t->height(), r.h) << r.turn << " " << r.size;
        // Resampling need not keep a single pixel's exact colour, so the marker is checked at the
        // original size alone.
        if (r.size == 0) {
            EXPECT_EQ(t->getPixel32(r.red.x(), r.red.y()), 0xFFFF0000u) << r.turn;
        }
    }
}

TEST(LightSmokeRules, EllipticalEdgeKeepsTheMiddleAndClearsTheCorners) {
    auto pixels = rt::PixelBuffer::create(100, 80, 0xFF00FF00u);
    lumivex::fadeEllipticalEdge(*pixels);
    EXPECT_EQ(pixels->getPixel32(50, 40), 0xFF00FF00u);
    // 30 pixels from the centre with a radius of 50 is 60 %.
    EXPECT_EQ(pixels->getPixel32(80, 40) >> 24, 0xFFu); // within 80 % of the radius
    for (QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 79), QPoint(99, 79)})
        EXPECT_EQ(pixels->getPixel32(corner.x(), corner.y()) >> 24, 0u);
    // 45 of 50 is 90 % of the radius, between the solid middle and the clear outside.
    const int fading = static_cast<int>(pixels->getPixel32(95, 40) >> 24);
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 255);
}

} // namespace
