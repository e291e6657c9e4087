/*
 * Checks how a font size is read from stored text, written back, limited to a usable range, or
 * chosen from the stage size and dpi when the rules provide one. Reading and range checking are
 * separate steps: the reader returns any number it finds and 0 when it finds none, and 0 lies
 * outside the usable range.
 */
#include "shell/font_size.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct StoredCase {
    const char* text;
    int size;
};

class StoredFontSize : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredFontSize, ReadsTheFirstRowsField) {
    EXPECT_EQ(lumivex::storedFontSize(QString::fromUtf8(GetParam().text)), GetParam().size)
        << GetParam().text;
}

// Fractions are cut off (24.7 gives 24), huge values stop at INT_MAX, and negative ones pass
// through. The field must sit inside a row, and a line break within the row or the number makes
// the result 0.
INSTANTIATE_TEST_SUITE_P(
    FontDat, StoredFontSize,
    ::testing::Values(
        StoredCase{"<row><fontsize==30></row>", 30}, StoredCase{"<row><fontsize==24.7></row>", 24},
        StoredCase{"<row><fontsize== 12 ></row>", 12}, StoredCase{"<row><fontsize==-5></row>", -5},
        StoredCase{"<row><fontsize==1e99></row>", INT_MAX},
        StoredCase{"<row><fontsize==12></row><row><fontsize==40></row>", 12},
        StoredCase{"junk<row><a==1><fontsize==18></row>junk", 18}, StoredCase{"", 0},
        StoredCase{"\xff\xfe garbled \x01", 0}, StoredCase{"<row><fontsize==abc></row>", 0},
        StoredCase{"<row><fontsize==></row>", 0}, StoredCase{"<row><fontsize==nan></row>", 0},
        StoredCase{"<row><size==30></row>", 0}, StoredCase{"<fontsize==30>", 0},
        StoredCase{"<row>\n<fontsize==30></row>", 0}, StoredCase{"<row><fontsize==3\n0></row>", 0}));

// The length adds up as 5 for the opening tag, 14 for the field and 6 for the closing tag.
TEST(FontDat, WrittenTextReadsBack) {
    const QString text = lumivex::fontDatText(30);
    EXPECT_EQ(text, "<row><fontsize==30></row>");
    EXPECT_EQ(text.size(), 25);
    EXPECT_EQ(lumivex::storedFontSize(text), 30);
}

TEST(FontDat, UsableSizesAreTenToSixtyFour) {
    for (const auto& [size, usable] :
         {std::pair{9, false}, {10, true}, {64, true}, {65, false}, {0, false}}) {
        EXPECT_EQ(lumivex::isUsableFontSize(size), usable) << size;
    }
}

// Read as a pattern, the dot would also match "axb" and return "1". A missing key gives an empty
// string.
TEST(FontDat, KeyIsMatchedLiterally) {
    EXPECT_EQ(lumivex::fieldValue("a.b", "<axb==1><a.b==2>"), "2");
    EXPECT_EQ(lumivex::fieldValue("fontsize", "<fontsize==7>"), "7");
    EXPECT_EQ(lumivex::fieldValue("fontsize", "nothing"), "");
}

// An empty size means that no rule applies.
struct AutomaticCase {
    int width;
    int height;
    double dpi;
    std::optional<int> size;
};

class AutomaticFontSize : public ::testing::TestWithParam<AutomaticCase> {};

TEST_P(AutomaticFontSize, LastRuleThatHoldsWins) {
    const AutomaticCase& c = GetParam();
    EXPECT_EQ(lumivex::automaticFontSize(QSize(c.width, c.height), c.dpi), c.size)
        << c.width << "x" << c.height << " at " << c.dpi;
}

// At 1080x1920 the stage alone gives 32, but 420 dpi raises it to 38. The limits are exclusive:
// 380 dpi gives nothing on a small stage and 381 gives 38, just as a side of 2000 gives 32 and
// 2001 gives 38.
INSTANTIATE_TEST_SUITE_P(
    Table, AutomaticFontSize,
    ::testing::Values(AutomaticCase{1080, 1920, 420, 38}, AutomaticCase{1080, 1920, 320, 32},
                      AutomaticCase{1000, 1000, 320, std::nullopt},
                      AutomaticCase{540, 960, 240, std::nullopt}, AutomaticCase{1001, 600, 100, 22},
                      AutomaticCase{600, 1801, 100, 32}, AutomaticCase{2001, 600, 100, 38},
                      AutomaticCase{2000, 2000, 100, 32}, AutomaticCase{480, 800, 381, 38},
                      AutomaticCase{480, 800, 380, std::nullopt}));

} // namespace
