#include "runtime/pixels/Compositing.h"
#include "runtime/pixels/PixelBuffer.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using namespace rt;

// Opaque runs of every length from 0 to 9 between translucent and clear pixels, so that runs start and
// end at every place in a step of four; each row length is cut from the same pixels.
TEST(NormalRow, OpaqueRunsGiveWhatSourceOverGivesPixelByPixel) {
    std::mt19937 rng(5);
    std::vector<std::uint32_t> src;
    for (int run = 0; src.size() < 300; run = (run + 1) % 10) {
        for (int i = 0; i < run; ++i)
            src.push_back(0xFF000000u | rng());
        src.push_back(src.size() % 3 == 0 ? 0u : premultiply(rng() & 0xFEFFFFFFu));
    }
    const int longest = static_cast<int>(src.size()) - 1;
    std::vector<std::uint32_t> dst(src.size());
    for (std::uint32_t& p : dst)
        p = premultiply(rng());
    for (const int n : {1, 3, 4, 5, 13, longest}) {
        std::vector<std::uint32_t> got = dst;
        compositeRow(BlendMode::Normal, got.data(), src.data(), n, 1.0f);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(got[i], sourceOver(dst[i], src[i])) << "pixel " << i << " of " << n;
        ASSERT_EQ(got[n], dst[n]) << "wrote past a row of " << n;
    }
    std::vector<std::uint32_t> same = src;
    compositeRow(BlendMode::Normal, same.data(), same.data(), longest, 1.0f);
    for (int i = 0; i < longest; ++i)
        ASSERT_EQ(same[i], sourceOver(src[i], src[i])) << "in place, pixel " << i;
}

} // namespace
