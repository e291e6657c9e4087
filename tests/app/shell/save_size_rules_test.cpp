/*
 * Checks the arithmetic behind the save pop-up without starting the app: the preset slider value,
 * the size for a slider value, the fit of the drawing into that size, and the texts made from the
 * results. The values chain in that order, each function taking what the one before returned.
 */
#include "shell/resize_bitmap.h"
#include "shell/save_photo_size.h"

#include <gtest/gtest.h>

namespace {

using lumivex::PixelSize;

struct OfferedSize {
    int width, height;
    double slider;
    PixelSize size;
};

class SaveOffer : public testing::TestWithParam<OfferedSize> {};

// The slider the pop-up starts at comes from the width alone, and the size line follows it.
TEST_P(SaveOffer, SliderAndSizeLine) {
    const auto& row = GetParam();
    const double v = lumivex::initialResizeSliderValue(row.width, row.height);
    EXPECT_EQ(v, row.slider);
    EXPECT_EQ(lumivex::saveSizeFor(row.width, row.height, v), row.size);
}

// Wide photos are brought to about 1300 pixels with the percentage cut to a whole number: 1300 /
// 3000 gives 43, hence 1290 x 1720. Below 1300 a portrait goes above 100 (1200 x 1600 gives 108)
// and a landscape stays at 100, yet the size never exceeds the photo.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, SaveOffer,
    testing::Values(OfferedSize{4000, 3000, 32, {1280, 960}}, OfferedSize{3000, 4000, 43, {1290, 1720}},
                    OfferedSize{1200, 1600, 108, {1200, 1600}}, OfferedSize{1200, 900, 100, {1200, 900}},
                    OfferedSize{2000, 1500, 65, {1300, 975}}, OfferedSize{2500, 1875, 52, {1300, 975}},
                    OfferedSize{1300, 2000, 100, {1300, 2000}}, OfferedSize{1300, 1300, 100, {1300, 1300}},
                    OfferedSize{1000, 1500, 130, {1000, 1500}}, OfferedSize{1000, 750, 100, {1000, 750}}));

struct SliderCase {
    int width, height;
    double v;
    PixelSize size;
};

class SaveSlider : public testing::TestWithParam<SliderCase> {};

TEST_P(SaveSlider, ShrinksByWholePercent) {
    const auto& row = GetParam();
    EXPECT_EQ(lumivex::saveSizeFor(row.width, row.height, row.v), row.size);
}

// The slider value is rounded before use: 32.5 counts as 33, so 1000 x 750 becomes 330 x 247, and
// 99.5 counts as 100.
INSTANTIATE_TEST_SUITE_P(
    Values, SaveSlider,
    testing::Values(SliderCase{1234, 987, 90, {1110, 888}}, SliderCase{800, 600, 50, {400, 300}},
                    SliderCase{800, 600, 100, {800, 600}}, SliderCase{800, 600, 0, {0, 0}},
                    SliderCase{800, 600, 99.5, {800, 600}}, SliderCase{1000, 750, 32.5, {330, 247}},
                    SliderCase{1000, 750, 250, {1000, 750}}));

// The drawing of the document canvas is fitted by one side, so the file's other side follows its aspect.
TEST(SaveDrawingScale, FollowsTheDocumentAspect) {
    EXPECT_EQ(lumivex::uniformFitSize(1000, 799, 1110, 888), (PixelSize{1110, 886}));
    EXPECT_EQ(lumivex::uniformFitSize(1000, 750, 1280, 960), (PixelSize{1280, 960}));
    EXPECT_EQ(lumivex::uniformFitSize(750, 1000, 1290, 1720), (PixelSize{1290, 1720}));
}

TEST(SaveText, SizeLineAndFileName) {
    EXPECT_EQ(lumivex::saveSizeLine({1280, 960}), QString(" Photo width:1280 height:960 pixels."));
    EXPECT_EQ(lumivex::savedPhotoName(1700000000000), QString("IMG_18bcfe56800.jpg"));
    EXPECT_EQ(lumivex::savedPhotoName(255), QString("IMG_ff.jpg"));
}

} // namespace
