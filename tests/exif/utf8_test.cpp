/*
 * Runs byte strings through exif::decodeUtf8 and compares the result: well-formed UTF-8 passes
 * unchanged, and each ill-formed part becomes one replacement character.
 */
#include "API/exif/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Utf8Case {
    const char* name;
    std::string in;
    std::string out;
};

// U+FFFD, the replacement character, written as its three UTF-8 bytes.
const std::string R = "\xEF\xBF\xBD";

class Utf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, ReplacesEachMaximalIllFormedPart) {
    const auto& c = GetParam();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.in.data());
    EXPECT_EQ(exif::decodeUtf8({bytes, c.in.size()}), c.out);
}

// A part extends while its bytes still begin a valid character: E2 82 followed by x gives one
// replacement, while E0 80 AF gives three, because 80 cannot follow E0 and each byte then stands
// alone. ED A0 and F4 90 break at the second byte in the same way. A literal is split before a
// letter such as b, which would otherwise be taken into the hex escape.
INSTANTIATE_TEST_SUITE_P(Exif, Utf8,
                         testing::Values(Utf8Case{"Ascii", "Camera 1", "Camera 1"},
                                         Utf8Case{"TwoThreeFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\xB7",
                                                  "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\xB7"},
                                         Utf8Case{"LoneContinuation",
                                                  "a\x80"
                                                  "b",
                                                  "a" + R + "b"},
                                         Utf8Case{"Latin1Byte", "caf\xE9", "caf" + R},
                                         Utf8Case{"TruncatedThreeByteIsOne",
                                                  "\xE2\x82"
                                                  "x",
                                                  R + "x"},
                                         Utf8Case{"TruncatedAtEnd", "ab\xF0\x9F\x93", "ab" + R},
                                         Utf8Case{"Overlong", "\xC0\xAF", R + R},
                                         Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", R + R + R},
                                         Utf8Case{"Surrogate", "\xED\xA0\x80", R + R + R},
                                         Utf8Case{"AboveMaximum", "\xF4\x90\x80\x80", R + R + R + R},
                                         Utf8Case{"InvalidLead", "\xFF\xFE", R + R}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
