#include "runtime/pixels/PixelMemory.h"

#include "runtime/pixels/PixelBuffer.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

long residentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A freed photo-sized buffer gives its memory back once the kept blocks are trimmed (as closing a photo
// does), even after a larger one has come and gone (which is what makes the heap keep blocks for reuse).
TEST(PixelMemory, ADisposedPhotoBufferGoesBackToTheSystem) {
    rt::PixelBuffer::create(4000, 2500, rt::kOpaqueWhite)->dispose();
    rt::trimPixelCache();
    const long before = residentKb();
    const auto photo = rt::PixelBuffer::create(1200, 800, rt::kOpaqueWhite);
    EXPECT_GT(residentKb(), before + 3000);
    photo->dispose();
    rt::trimPixelCache();
    EXPECT_LT(residentKb(), before + 500);
}

// A kept block goes only to a request it holds whole, and the kept bytes stay within their bound.
TEST(PixelMemory, KeptBlocksAreReusedOnlyWhenTheyFitAndStayBounded) {
    rt::trimPixelCache();
    constexpr std::size_t kMiB = 1u << 20;
    const struct {
        std::size_t first, second;
        bool reused;
    } cases[] = {
        {kMiB, kMiB, true},
        {kMiB, kMiB - 4096, true},      // same size class
        {kMiB, kMiB + 1, false},        // one byte more than the block holds
        {3 * kMiB, kMiB, false},        // a much smaller request does not take a large block
        {300 * 1024, 300 * 1024, true}, // the smallest mapped size
    };
    for (const auto& c : cases) {
        std::uint32_t* first = rt::allocatePixels(c.first);
        std::memset(first, 0x5A, c.first);
        rt::releasePixels(first, c.first);
        std::uint32_t* second = rt::allocatePixels(c.second);
        EXPECT_EQ(second == first, c.reused) << c.first << " then " << c.second;
        std::memset(second, 0xA5, c.second); // the whole request is writable
        rt::releasePixels(second, c.second);
        rt::trimPixelCache();
    }

    std::vector<std::uint32_t*> blocks;
    for (int i = 0; i < 40; ++i) {
        blocks.push_back(rt::allocatePixels(3 * kMiB));
        std::memset(blocks.back(), 1, 3 * kMiB);
    }
    const long live = residentKb();
    for (std::uint32_t* b : blocks)
        rt::releasePixels(b, 3 * kMiB);
    EXPECT_LE(rt::cachedPixelBytes(), rt::kPixelCacheBytes);
    EXPECT_GT(rt::cachedPixelBytes(), rt::kPixelCacheBytes - 3 * kMiB);
    EXPECT_LT(residentKb(), live - 60 * 1024); // what does not fit went back at once
    rt::trimPixelCache();
    EXPECT_EQ(rt::cachedPixelBytes(), 0u);
    EXPECT_LT(residentKb(), live - 110 * 1024);
}

TEST(PixelMemory, SmallAndLargeBuffersAreAlignedAndWhole) {
    for (const QSize size : {QSize(1, 1), QSize(17, 3), QSize(300, 300), QSize(1201, 799)}) {
        const auto b = rt::PixelBuffer::create(size.width(), size.height(), 0xFF102030u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b->bits()) % 64, 0u);
        EXPECT_EQ(b->getPixel32(size.width() - 1, size.height() - 1), 0xFF102030u);
    }
}

// Past the ceiling a request fails as a full heap would, and what was refused is not counted.
TEST(PixelMemory, ACeilingRefusesWhatWouldPassIt) {
    const std::size_t before = rt::livePixelBytes();
    rt::setPixelMemoryLimit(before + 1024 * 1024);
    EXPECT_THROW(rt::PixelBuffer::create(1000, 1000), std::bad_alloc);
    EXPECT_EQ(rt::livePixelBytes(), before);
    const auto fits = rt::PixelBuffer::create(100, 100);
    EXPECT_GT(rt::livePixelBytes(), before);
    rt::setPixelMemoryLimit(rt::kNoPixelMemoryLimit);
    EXPECT_NO_THROW(rt::PixelBuffer::create(1000, 1000));
}

// A hold hides a protected buffer's pixels until it gives them back or ends; others go at once.
TEST(PixelMemory, AHoldKeepsTheProtectedPixelsItCanGiveBack) {
    const auto kept = rt::PixelBuffer::create(300, 300, 0xFF112233u);
    const auto other = rt::PixelBuffer::create(300, 300);
    {
        rt::DisposalHold hold;
        hold.protect(*kept);
        const std::size_t live = rt::livePixelBytes();
        kept->dispose();
        other->dispose();
        EXPECT_TRUE(kept->isDisposed());
        EXPECT_LT(rt::livePixelBytes(), live); // the other buffer's pixels went
        hold.restore();
        ASSERT_FALSE(kept->isDisposed());
        EXPECT_EQ(kept->getPixel32(299, 299), 0xFF112233u);
        kept->dispose();
    }
    EXPECT_TRUE(kept->isDisposed()); // the ended hold freed it
}

} // namespace
