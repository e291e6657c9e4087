/*
 * Checks the sizes derived from the stage, the banner's height limit and the choice of asset
 * folder by dpi and resolution. The tables sit on both sides of the limits, so a changed
 * comparison shows up as a failing row.
 */
#include "Skins/density_folder.h"
#include "shell/layout_sizes.h"

#include <gtest/gtest.h>

namespace {

struct SizesCase {
    QSize stage;
    lumivex::LayoutSizes sizes;
};

class LayoutSizes : public ::testing::TestWithParam<SizesCase> {};

// Compares field by field, so a failure names the size that is off.
TEST_P(LayoutSizes, FollowTheStage) {
    const lumivex::LayoutSizes s = lumivex::layoutSizesFor(GetParam().stage);
    const lumivex::LayoutSizes& e = GetParam().sizes;
    EXPECT_EQ(s.paddingSize, e.paddingSize);
    EXPECT_EQ(s.SpinnerMaxSize, e.SpinnerMaxSize);
    EXPECT_EQ(s.App_width, e.App_width);
    EXPECT_EQ(s.AdsHeight, e.AdsHeight);
    EXPECT_EQ(s.PopHeight, e.PopHeight);
}

// Every row fits PopHeight = 2 × SpinnerMaxSize + AdsHeight + 30, for example 2 × 174 + 35 + 30 =
// 413. SpinnerMaxSize does not drop below 70, even on a 1x1 stage.
INSTANTIATE_TEST_SUITE_P(Stages, LayoutSizes,
                         ::testing::Values(SizesCase{{1080, 1920}, {19, 174, 1080, 35, 413}},
                                           SizesCase{{360, 600}, {6, 70, 360, 35, 205}},
                                           SizesCase{{540, 960}, {9, 87, 540, 35, 239}},
                                           SizesCase{{1, 1}, {0, 70, 1, 35, 205}}));

// A banner may take a tenth of the stage height, and exactly a tenth still fits. Its 192 pixels
// replace the 35 used above, so the height grows by 157, from 413 to 570.
TEST(Banner, RoomAndHeightLimit) {
    const QSize stage(1080, 1920);
    EXPECT_EQ(lumivex::bannerHeightFor(stage), 192);
    EXPECT_EQ(lumivex::popHeightFor(174, 192), 570);
    EXPECT_FALSE(lumivex::isAdTooTall(192, stage));
    EXPECT_TRUE(lumivex::isAdTooTall(193, stage));
    // The limit is a real number: 10 % of 965 is 96.5.
    EXPECT_FALSE(lumivex::isAdTooTall(96, QSize(10, 965)));
    EXPECT_TRUE(lumivex::isAdTooTall(97, QSize(10, 965)));
}

struct DensityCase {
    double dpi;
    QSize resolution;
    const char* folder;
};

class DensityFolder : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DensityFolder, FirstMatchingRow) {
    const DensityCase& c = GetParam();
    EXPECT_EQ(lumivex::densityFolder(c.dpi, c.resolution), c.folder)
        << c.dpi << " dpi " << c.resolution.width() << "x" << c.resolution.height();
}

// Either side can push the choice up, so portrait and landscape count alike. At 200 dpi a longest
// side of 1500 gives 200, 1501 gives 300 and 2501 gives 400. From 380 dpi even 320x480 gets the
// 400 folder.
INSTANTIATE_TEST_SUITE_P(
    Table, DensityFolder,
    ::testing::Values(
        DensityCase{160, {1000, 1000}, "assets/100/"}, DensityCase{160, {1001, 600}, "assets/200/"},
        DensityCase{199.9, {600, 1001}, "assets/200/"}, DensityCase{200, {1500, 1500}, "assets/200/"},
        DensityCase{200, {1080, 1501}, "assets/300/"}, DensityCase{200, {2500, 1200}, "assets/300/"},
        DensityCase{200, {2501, 1200}, "assets/400/"}, DensityCase{280, {2000, 1080}, "assets/300/"},
        DensityCase{379, {2001, 1080}, "assets/400/"}, DensityCase{379, {480, 800}, "assets/300/"},
        DensityCase{380, {320, 480}, "assets/400/"}, DensityCase{640, {4000, 3000}, "assets/400/"}));

} // namespace
