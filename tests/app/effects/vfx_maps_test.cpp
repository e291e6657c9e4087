#include "effects/vfx_maps.h"

#include <gtest/gtest.h>

namespace {

using lumivex::VfxMaps;

VfxMaps::Key keyOf(double side) {
    return VfxMaps::Key{12, nullptr, nullptr, {side, 30}};
}

// A kept map serves the same key only, and only while nobody has written or freed it since.
TEST(VfxMaps, ServesAMapOnlyForItsKeyAndOnlyWhileItIsUnchanged) {
    VfxMaps maps;
    auto preview = rt::PixelBuffer::create(4, 4);
    auto document = rt::PixelBuffer::create(8, 8);
    maps.keep(keyOf(4), preview);
    maps.keep(keyOf(8), document);
    EXPECT_EQ(maps.find(keyOf(4)), preview);
    EXPECT_EQ(maps.find(keyOf(8)), document);
    EXPECT_EQ(maps.find(keyOf(5)), nullptr);

    preview->touch();
    EXPECT_EQ(maps.find(keyOf(4)), nullptr) << "a written map is made again";
    document->dispose();
    EXPECT_EQ(maps.find(keyOf(8)), nullptr) << "a freed map is made again";
}

} // namespace
