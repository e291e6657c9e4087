/*
 * Checks how an entry's raw bytes become a typed exif::Value and when a directory stores that
 * value under its tag name. Fields are built into one-directory files under the Orientation tag
 * and read back through ExifInfo. An entry stays in entries() even when its value is not stored,
 * so the tests look at both the entry list and get(). The repeat cases cover several entries that
 * share one tag.
 */
#include "API/exif/ExifInfo.h"
#include "exif/ExifBuilder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace exiftest;
using exif::Value;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// One entry in IFD0 under "Orientation"; expected is empty when the directory must not store it.
struct ValueCase {
    const char* name;
    Field field;
    std::optional<Value> expected;
};

// Rationals are given as pairs of numbers: {1, 2, 3, 4} is two of them, 1/2 and 3/4. A count is
// passed where the case sets it itself, as with 0 for the empty list.
Field field(std::uint16_t t, std::vector<std::int64_t> values, std::optional<std::uint32_t> count = {}) {
    return {0x0112, t, std::move(values), {}, count, {}};
}
// Carries raw bytes rather than numbers, so a terminator is present just where the string holds
// one. Strings with an embedded zero are built with an explicit length, since a plain literal
// would end at it.
Field text(std::uint16_t t, std::string bytes, std::optional<std::uint32_t> count = {}) {
    return {0x0112, t, {}, std::move(bytes), count, {}};
}

using U = std::vector<std::uint32_t>;

// A single zero and an empty text are not stored, but a list is, even {0, 0} or an empty one. Data
// of up to four bytes sits in the entry itself: two SHORTs fit, three take six bytes and go to an
// offset. A nonzero rational over 0 is stored as infinity with its sign, while 0/0 is left out.
const std::vector<ValueCase> kValueCases{
    {"ShortSix", field(type::SHORT, {6}), Value{std::uint32_t{6}}},
    {"ShortZeroNotStored", field(type::SHORT, {0}), std::nullopt},
    {"ShortMax", field(type::SHORT, {0xFFFF}), Value{std::uint32_t{0xFFFF}}},
    {"LongMax", field(type::LONG, {0xFFFFFFFF}), Value{std::uint32_t{0xFFFFFFFF}}},
    {"ByteOne", field(type::BYTE, {7}), Value{std::uint32_t{7}}},
    {"SLongNegativeStored", field(type::SLONG, {-7}), Value{std::int32_t{-7}}},
    {"SShortUnsupported", field(8, {6}), std::nullopt},
    {"FloatUnsupported", field(11, {6}), std::nullopt},
    {"DoubleUnsupported", field(12, {6, 0}), std::nullopt},
    {"UnknownTypeUnsupported", field(13, {6}), std::nullopt},
    {"ShortCountZeroIsEmptyList", field(type::SHORT, {}, 0), Value{U{}}},
    {"ShortListInline", field(type::SHORT, {1, 2}), Value{U{1, 2}}},
    {"ShortListAtOffset", field(type::SHORT, {1, 2, 3}), Value{U{1, 2, 3}}},
    {"ByteListKeepsZeros", field(type::BYTE, {0, 0}), Value{U{0, 0}}},
    {"UndefinedReadAsBytes", text(type::UNDEFINED, "0220"), Value{U{'0', '2', '2', '0'}}},
    {"SLongList", field(type::SLONG, {-1, 2}), Value{std::vector<std::int32_t>{-1, 2}}},
    {"RationalList", field(type::RATIONAL, {1, 2, 3, 4}), Value{std::vector<double>{0.5, 0.75}}},
    {"RationalSeventyTwo", field(type::RATIONAL, {72, 1}), Value{72.0}},
    {"RationalZeroOverFiveNotStored", field(type::RATIONAL, {0, 5}), std::nullopt},
    {"RationalZeroOverZeroNotStored", field(type::RATIONAL, {0, 0}), std::nullopt},
    {"RationalFiveOverZeroInfinite", field(type::RATIONAL, {5, 0}), Value{kInf}},
    {"SRationalNegative", field(type::SRATIONAL, {-1, 2}), Value{-0.5}},
    {"SRationalNegativeOverZero", field(type::SRATIONAL, {-5, 0}), Value{-kInf}},
    {"SRationalNegativeDenominator", field(type::SRATIONAL, {3, -4}), Value{-0.75}},
    {"AsciiCountZeroNotStored", text(type::ASCII, "", 0), std::nullopt},
    {"AsciiOnlyZeroNotStored", text(type::ASCII, std::string("\0", 1)), std::nullopt},
    {"AsciiCountFourInline", text(type::ASCII, std::string("Abc\0", 4)), Value{std::string("Abc")}},
    {"AsciiCountFourNoTerminator", text(type::ASCII, "Abcd"), Value{std::string("Abcd")}},
    {"AsciiAtOffset", text(type::ASCII, std::string("Camera\0", 7)), Value{std::string("Camera")}},
    {"AsciiEndsAtFirstZero", text(type::ASCII, std::string("ab\0cd", 5)), Value{std::string("ab")}},
    {"AsciiUtf8Kept", text(type::ASCII, "caf\xC3\xA9"), Value{std::string("caf\xC3\xA9")}},
    {"AsciiInvalidUtf8Replaced",
     text(type::ASCII, "a\xFF"
                       "b"),
     Value{std::string("a\xEF\xBF\xBD"
                       "b")}},
};

class Values : public testing::TestWithParam<std::tuple<ValueCase, Order>> {};

TEST_P(Values, StoresByTheRuleInBothByteOrders) {
    const auto& [c, order] = GetParam();
    TiffBlock tiff(order);
    tiff.addIfd({c.field});
    const exif::ExifInfo info(jpeg(tiff));
    const exif::IFD* primary = info.ifds()->primary();
    // Holds for unsupported types and unstored zeros too: the entry is listed although get()
    // returns null.
    ASSERT_EQ(primary->entries().size(), 1u);
    const Value* stored = primary->get("Orientation");
    if (!c.expected) {
        EXPECT_EQ(stored, nullptr);
        return;
    }
    ASSERT_NE(stored, nullptr);
    // Variant equality compares the held type as well as the value, so an int32_t 7 would not
    // match a uint32_t 7. Doubles are compared exactly, which works because fractions such as 0.75
    // have exact binary forms.
    EXPECT_EQ(*stored, *c.expected);
    EXPECT_EQ(primary->entries()[0].data(), *c.expected);
}

INSTANTIATE_TEST_SUITE_P(Exif, Values,
                         testing::Combine(testing::ValuesIn(kValueCases),
                                          testing::Values(Order::Little, Order::Big)),
                         [](const auto& info) {
                             // Each case runs once per byte order, and the suffix keeps the two
                             // test names distinct, as the test framework requires.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Order::Little ? "_LE" : "_BE");
                         });

// The value field's bytes decide the position of inline values, not the byte order's padding.
TEST(Values, InlineShortSitsAtTheFieldsFirstBytes) {
    for (const Order order : {Order::Little, Order::Big}) {
        TiffBlock tiff(order);
        const std::uint32_t ifd = tiff.addIfd({shortField(0x0112, {6})});
        const auto at = TiffBlock::valueField(ifd, 0);
        // A SHORT uses the first two of the four bytes in either order. Read as one big-endian
        // LONG, 00 06 00 00 would be 393216 instead of 6.
        const std::vector<std::uint8_t> expected = order == Order::Little
                                                       ? std::vector<std::uint8_t>{6, 0, 0, 0}
                                                       : std::vector<std::uint8_t>{0, 6, 0, 0};
        EXPECT_EQ(std::vector<std::uint8_t>(tiff.bytes().begin() + at, tiff.bytes().begin() + at + 4),
                  expected);
        const exif::ExifInfo info(jpeg(tiff));
        EXPECT_EQ(*info.ifds()->primary()->get("Orientation"), Value{std::uint32_t{6}});
    }
}

struct RepeatCase {
    const char* name;
    std::vector<Field> fields;
    std::optional<Value> expected;
};

// The last value that qualifies for storing wins, so a later zero or unsupported type leaves the
// earlier value in place. An empty list does qualify and replaces the 3.
const std::vector<RepeatCase> kRepeatCases{
    {"LaterStoredWins", {shortField(0x0112, {3}), shortField(0x0112, {6})}, Value{std::uint32_t{6}}},
    {"LaterZeroKeepsEarlier", {shortField(0x0112, {3}), shortField(0x0112, {0})}, Value{std::uint32_t{3}}},
    {"LaterUnsupportedKeepsEarlier", {shortField(0x0112, {3}), field(11, {6})}, Value{std::uint32_t{3}}},
    {"EarlierZeroThenStored", {shortField(0x0112, {0}), shortField(0x0112, {8})}, Value{std::uint32_t{8}}},
    {"LaterEmptyListReplaces", {shortField(0x0112, {3}), field(type::SHORT, {}, 0)}, Value{U{}}},
};

class Repeats : public testing::TestWithParam<RepeatCase> {};

TEST_P(Repeats, KeepEveryEntryAndTheLastStoredValue) {
    const RepeatCase& c = GetParam();
    TiffBlock tiff(Order::Little);
    tiff.addIfd(c.fields);
    const exif::ExifInfo info(jpeg(tiff));
    const exif::IFD* primary = info.ifds()->primary();
    EXPECT_EQ(primary->numEnt(), c.fields.size());
    EXPECT_EQ(primary->entries().size(), c.fields.size());
    ASSERT_NE(primary->get("Orientation"), nullptr);
    // expected must be set in each repeat case, since it is dereferenced without a check.
    EXPECT_EQ(*primary->get("Orientation"), *c.expected);
}

INSTANTIATE_TEST_SUITE_P(Exif, Repeats, testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
