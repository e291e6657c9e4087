#include "runtime/pixels/PixelBuffer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

long residentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A freed photo-sized buffer gives its memory back, even after a larger one has come and gone (which is
// what makes the heap start keeping blocks of that size for reuse).
TEST(PixelMemory, ADisposedPhotoBufferGoesBackToTheSystem) {
    rt::PixelBuffer::create(4000, 2500, rt::kOpaqueWhite)->dispose();
    const long before = residentKb();
    const auto photo = rt::PixelBuffer::create(1200, 800, rt::kOpaqueWhite);
    EXPECT_GT(residentKb(), before + 3000);
    photo->dispose();
    EXPECT_LT(residentKb(), before + 500);
}

TEST(PixelMemory, SmallAndLargeBuffersAreAlignedAndWhole) {
    for (const QSize size : {QSize(1, 1), QSize(17, 3), QSize(300, 300), QSize(1201, 799)}) {
        const auto b = rt::PixelBuffer::create(size.width(), size.height(), 0xFF102030u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b->bits()) % 64, 0u);
        EXPECT_EQ(b->getPixel32(size.width() - 1, size.height() - 1), 0xFF102030u);
    }
}

} // namespace
