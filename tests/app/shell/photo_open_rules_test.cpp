/*
 * Checks the size, turn, signature and decode-scale rules behind opening a photo, with plain
 * values and no app running. Many rows sit on edges where rounding or a limit changes the result.
 * Sizes form a chain: the document comes first, then the bound from stage and room, then the
 * preview computed from both.
 */
#include "shell/photo_open_rules.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using lumivex::PixelSize;

struct PreviewCase {
    PixelSize upright;
    int stageWidth, stageHeight;
    int room; // the photo row's room under the top bar; 0 while nothing is laid out
    PixelSize document, preview;
};

class PhotoOpenSizes : public testing::TestWithParam<PreviewCase> {};

TEST_P(PhotoOpenSizes, DocumentAndPreview) {
    const auto& row = GetParam();
    const PixelSize document = lumivex::documentSizeFor(row.upright);
    EXPECT_EQ(document, row.document);
    const PixelSize bound = lumivex::previewBoundFor(row.stageWidth, row.stageHeight, row.room);
    EXPECT_EQ(lumivex::previewSizeFor(document, bound), row.preview);
}

// 3000x4000 is cut to 750x1000; 72 % of 1920 is 1382, so the preview is 1036x1382. For 900x1000
// that height would need a width of 1243, over 1080, and the row expects the longer side to take
// the stage width instead: 972x1080. Fractions are cut, 9.99 to 9; a document keeps at least one
// pixel, yet the preview of 1000x1 comes out 0 high.
INSTANTIATE_TEST_SUITE_P(EdgeCases, PhotoOpenSizes,
                         testing::Values(PreviewCase{{3000, 4000}, 1080, 1920, 0, {750, 1000}, {1036, 1382}},
                                         PreviewCase{{900, 1000}, 1080, 1920, 0, {900, 1000}, {972, 1080}},
                                         PreviewCase{{4000, 3000}, 1920, 1080, 0, {1000, 750}, {777, 582}},
                                         PreviewCase{{1000, 1000}, 1080, 1920, 0, {1000, 1000}, {1080, 1080}},
                                         PreviewCase{{640, 480}, 1080, 1920, 0, {640, 480}, {1080, 810}},
                                         PreviewCase{{1001, 10}, 540, 960, 0, {1000, 9}, {540, 4}},
                                         PreviewCase{{20000, 1}, 540, 960, 0, {1000, 1}, {540, 0}}));

// The photo row's room bounds portrait photos only; landscape photos and a room above 72 % of a tall
// stage keep the sizes above.
INSTANTIATE_TEST_SUITE_P(
    PhotoRowRoom, PhotoOpenSizes,
    testing::Values(PreviewCase{{800, 1200}, 540, 960, 594, {666, 1000}, {395, 594}},
                    PreviewCase{{3000, 4000}, 1080, 1920, 1284, {750, 1000}, {963, 1284}},
                    PreviewCase{{900, 1000}, 1080, 1920, 1284, {900, 1000}, {972, 1080}},
                    PreviewCase{{1000, 1000}, 540, 960, 500, {1000, 1000}, {500, 500}},
                    PreviewCase{{1200, 800}, 540, 960, 594, {1000, 666}, {540, 359}},
                    PreviewCase{{800, 1200}, 1440, 2560, 2000, {666, 1000}, {1227, 1843}}));

// Results count clockwise quarter turns: 6 gives 1, 3 gives 2, 8 gives 3. Mirrored, unset and
// out-of-range values give 0. An odd count swaps width and height.
TEST(PhotoOpenRules, UprightTurn) {
    const std::vector<std::pair<int, int>> turns{{0, 0}, {1, 0}, {2, 0}, {3, 2}, {4, 0},
                                                 {5, 0}, {6, 1}, {7, 0}, {8, 3}, {-1, 0}};
    for (auto [orientation, expected] : turns)
        EXPECT_EQ(lumivex::quarterTurnsFor(orientation), expected) << orientation;
    EXPECT_EQ(lumivex::uprightSize({4000, 3000}, 6), (PixelSize{3000, 4000}));
    EXPECT_EQ(lumivex::uprightSize({4000, 3000}, 8), (PixelSize{3000, 4000}));
    EXPECT_EQ(lumivex::uprightSize({4000, 3000}, 3), (PixelSize{4000, 3000}));
}

TEST(PhotoOpenRules, FileBrowserSignature) {
    // Pads the head with zeros to the given length, so length and leading bytes vary apart: the
    // same FF D8 fails at 10 bytes and passes at 11.
    auto bytes = [](std::vector<std::uint8_t> head, std::size_t length) {
        head.resize(length, 0);
        return head;
    };
    EXPECT_FALSE(lumivex::hasPhotoSignature(bytes({0xFF, 0xD8}, 10)));
    EXPECT_TRUE(lumivex::hasPhotoSignature(bytes({0xFF, 0xD8}, 11)));
    EXPECT_TRUE(lumivex::hasPhotoSignature(bytes({0x89, 0x50}, 11)));
    EXPECT_FALSE(lumivex::hasPhotoSignature(bytes({'G', 'I', 'F', '8'}, 100)));
    EXPECT_FALSE(lumivex::hasPhotoSignature(bytes({'B', 'M'}, 100)));
    EXPECT_FALSE(lumivex::hasPhotoSignature({}));
}

// The reduced picture must not be smaller than the document. 4000 / 4 is exactly 1000; half of
// 1998 is 999, too small, so it stays at 1, while half of 1999 rounds up to 1000 and allows 2. The
// holding limit is inclusive: 10000 x 10000 may be held, one column more may not.
TEST(PhotoOpenRules, ReducedDecodeKeepsTheDocumentCovered) {
    EXPECT_EQ(lumivex::reducedDecodeDenominator({4000, 3000}), 4);
    EXPECT_EQ(lumivex::reducedDecodeDenominator({1998, 1000}), 1);
    EXPECT_EQ(lumivex::reducedDecodeDenominator({1999, 1500}), 2);
    EXPECT_EQ(lumivex::reducedDecodeDenominator({8000, 100}), 8);
    EXPECT_EQ(lumivex::reducedDecodeDenominator({640, 480}), 1);
    EXPECT_TRUE(lumivex::isTooLargeToHold({10001, 10000}));
    EXPECT_FALSE(lumivex::isTooLargeToHold({10000, 10000}));
}

} // namespace
