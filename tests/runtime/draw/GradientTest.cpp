/*
 * Tests gradient colouring in its three stages: stops are built into a table of premultiplied
 * colours, a position is folded into 0..1 by the spread method, and a paint maps a point through
 * its box to a table colour. The first two stages run as parameter rows, so a new case is one more
 * row. The paint tests use a black-to-white ramp, whose blue byte tells how far along the gradient
 * a point lies.
 */
#include "runtime/draw/Gradient.h"

#include <cmath>
#include <gtest/gtest.h>

namespace rt {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

struct TableRow {
    const char* what;
    std::vector<GradientStop> stops;
    int index;
    std::uint32_t expected; // premultiplied
};

class GradientTableTest : public ::testing::TestWithParam<TableRow> {};

TEST_P(GradientTableTest, EntryMatches) {
    const TableRow& row = GetParam();
    EXPECT_EQ(GradientTable::build(row.stops).at(row.index), row.expected) << row.what;
}

// Two stops share ratio 128, so the colour jumps from red at entry 127 to blue at entry 128 with
// no mixed entry between them.
const std::vector<GradientStop> kHardEdge{
    {0xFF0000, 1, 0}, {0xFF0000, 1, 128}, {0x0000FF, 1, 128}, {0x0000FF, 1, 255}};

// Mixing comes before premultiplying. Entry 127 of a 0..254 ramp is exactly halfway, so red and
// blue are both 127.5, stored as 0x80. White at alpha 0.5 likewise stores 0x80 in all four bytes.
INSTANTIATE_TEST_SUITE_P(
    Stops, GradientTableTest,
    ::testing::Values(
        TableRow{"hard edge, before", kHardEdge, 127, kRed},
        TableRow{"hard edge, at the shared ratio the later stop wins", kHardEdge, 128, kBlue},
        TableRow{"first stop holds before it", {{0xFF0000, 1, 100}, {0x0000FF, 1, 200}}, 0, kRed},
        TableRow{"last stop holds after it", {{0xFF0000, 1, 100}, {0x0000FF, 1, 200}}, 255, kBlue},
        TableRow{"unsorted stops are sorted", {{0x0000FF, 1, 255}, {0xFF0000, 1, 0}}, 0, kRed},
        TableRow{"midpoint mixes straight colour", {{0xFF0000, 1, 0}, {0x0000FF, 1, 254}}, 127, 0xFF800080u},
        TableRow{"negative alpha clamps to transparent", {{0xFF0000, -1, 0}}, 10, 0u},
        TableRow{"alpha above one clamps to opaque", {{0xFF0000, 3, 0}}, 10, kRed},
        TableRow{"half alpha is premultiplied", {{0xFFFFFF, 0.5, 0}}, 0, 0x80808080u},
        TableRow{"no stops is transparent", {}, 50, 0u},
        TableRow{
            "hard edge at the end: last entry takes the later stop", {{0, 1, 255}, {0, 0, 255}}, 255, 0u},
        TableRow{
            "hard edge at the end: inside keeps the first", {{0, 1, 255}, {0, 0, 255}}, 254, 0xFF000000u}));

struct SpreadRow {
    SpreadMethod spread;
    double t;
    double expected;
};

class SpreadTest : public ::testing::TestWithParam<SpreadRow> {};

TEST_P(SpreadTest, MapsIntoUnitRange) {
    EXPECT_NEAR(applySpread(GetParam().t, GetParam().spread), GetParam().expected, 1e-9);
}

// Repeat drops the whole part, rounding down, so -0.25 becomes 0.75. Reflect has a period of 2 and
// runs backwards in its second half: 1.25 becomes 2 - 1.25 = 0.75, and 2.25 is 0.25 again. NaN has
// to come out as 0, since it could not be turned into a table index.
INSTANTIATE_TEST_SUITE_P(
    Spreads, SpreadTest,
    ::testing::Values(SpreadRow{SpreadMethod::Pad, -0.25, 0}, SpreadRow{SpreadMethod::Pad, 1.5, 1},
                      SpreadRow{SpreadMethod::Pad, 0.3, 0.3}, SpreadRow{SpreadMethod::Repeat, 1.25, 0.25},
                      SpreadRow{SpreadMethod::Repeat, -0.25, 0.75},
                      SpreadRow{SpreadMethod::Reflect, 1.25, 0.75},
                      SpreadRow{SpreadMethod::Reflect, -0.25, 0.25},
                      SpreadRow{SpreadMethod::Reflect, 2.25, 0.25}, SpreadRow{SpreadMethod::Pad, NAN, 0}));

// Opaque grey over the full 0..255 range makes each entry's blue byte equal to its index.
const std::vector<GradientStop> kBlackToWhite{{0x000000, 1, 0}, {0xFFFFFF, 1, 255}};

int blueOf(std::uint32_t p) {
    return static_cast<int>(p & 0xFF);
}

// The box is 100 wide and starts at x = 10, so x = 60 lies at (60 - 10) / 100 = 0.5, about 128.
TEST(GradientPaintTest, LinearRunsAcrossTheBoxLeftToRight) {
    const GradientPaint paint(GradientType::Linear, kBlackToWhite, GradientBox{100, 50, 0, 10, 0},
                              SpreadMethod::Pad);
    EXPECT_EQ(blueOf(paint.colorAt(10, 25)), 0);
    EXPECT_NEAR(blueOf(paint.colorAt(60, 25)), 128, 1);
    EXPECT_EQ(blueOf(paint.colorAt(110, 25)), 255);
    EXPECT_EQ(blueOf(paint.colorAt(500, 0)), 255); // pad beyond the end
}

// After the turn the gradient spans the box's height of 40, not its width: y = 10 gives 10 / 40,
// about 64. The last check shows that x no longer matters.
TEST(GradientPaintTest, QuarterTurnRunsTopToBottom) {
    const GradientPaint paint(GradientType::Linear, kBlackToWhite, GradientBox{100, 40, M_PI / 2, 0, 0},
                              SpreadMethod::Pad);
    EXPECT_EQ(blueOf(paint.colorAt(50, 0)), 0);
    EXPECT_NEAR(blueOf(paint.colorAt(50, 20)), 128, 1);
    EXPECT_NEAR(blueOf(paint.colorAt(50, 10)), 64, 1);
    EXPECT_EQ(blueOf(paint.colorAt(50, 40)), 255);
    EXPECT_EQ(blueOf(paint.colorAt(0, 30)), blueOf(paint.colorAt(100, 30)));
}

// The ellipse is centred on (100, 50) with radii 100 and 50, so (200, 50) and (100, 100) both lie
// on its rim, and (150, 50) is halfway out.
TEST(GradientPaintTest, RadialReachesLastStopOnTheInscribedEllipse) {
    const GradientPaint paint(GradientType::Radial, kBlackToWhite, GradientBox{200, 100, 0, 0, 0},
                              SpreadMethod::Pad);
    EXPECT_EQ(blueOf(paint.colorAt(100, 50)), 0);
    EXPECT_NEAR(blueOf(paint.colorAt(200, 50)), 255, 1);
    EXPECT_NEAR(blueOf(paint.colorAt(100, 100)), 255, 1);
    EXPECT_NEAR(blueOf(paint.colorAt(150, 50)), 128, 1);
}

// Positions 1.75 and -0.25 both fold back to 0.25, the position of x = 25.
TEST(GradientPaintTest, ReflectMirrorsBeyondTheBox) {
    const GradientPaint paint(GradientType::Linear, kBlackToWhite, GradientBox{100, 100, 0, 0, 0},
                              SpreadMethod::Reflect);
    EXPECT_EQ(paint.colorAt(25, 0), paint.colorAt(175, 0));
    EXPECT_EQ(paint.colorAt(25, 0), paint.colorAt(-25, 0));
}

// A box without width or height has no usable mapping from points to positions, so the result must
// not depend on the point or on the spread.
TEST(GradientPaintTest, ZeroSizeBoxPaintsTheRatioZeroColour) {
    for (const GradientBox& box :
         {GradientBox{0, 100, 0, 0, 0}, GradientBox{100, 0, 0.3, 5, 5}, GradientBox{}}) {
        for (GradientType type : {GradientType::Linear, GradientType::Radial}) {
            const std::vector<GradientStop> stops{{0xFF0000, 1, 0}, {0x0000FF, 1, 255}};
            const GradientPaint paint(type, stops, box, SpreadMethod::Reflect);
            EXPECT_EQ(paint.colorAt(3, 7), kRed);
            EXPECT_EQ(paint.colorAt(-300, 900), kRed);
        }
    }
}

} // namespace
} // namespace rt
