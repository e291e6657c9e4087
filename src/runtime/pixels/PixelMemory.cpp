#include "runtime/pixels/PixelMemory.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace rt {
namespace {

// Below this the heap serves well: small masks and tiles come and go often.
constexpr std::size_t kMappedFrom = 256 * 1024;

} // namespace

std::uint32_t* allocatePixels(std::size_t bytes) {
    if (bytes >= kMappedFrom) {
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return static_cast<std::uint32_t*>(p); // page aligned
    }
    const std::size_t rounded = (bytes + 63) & ~std::size_t{63};
    auto* p = static_cast<std::uint32_t*>(std::aligned_alloc(64, rounded == 0 ? 64 : rounded));
    if (!p) throw std::bad_alloc();
    return p;
}

void releasePixels(std::uint32_t* pixels, std::size_t bytes) noexcept {
    if (!pixels) return;
    if (bytes >= kMappedFrom)
        ::munmap(pixels, bytes);
    else
        std::free(pixels);
}

} // namespace rt
