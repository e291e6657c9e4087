#include "runtime/pixels/PixelMemory.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <type_traits>

namespace rt {
namespace {

// Below this the heap serves well: small masks and tiles come and go often.
constexpr std::size_t kMappedFrom = 256 * 1024;
constexpr std::size_t kPage = 4096;
// A single block larger than this (a big photo) is not worth holding back from the system.
constexpr std::size_t kLargestCached = kPixelCacheBytes / 2;

// Mapped length for a request: rounded up to an eighth of its highest power of two, so requests of
// nearly the same size share a block and the unused tail stays under 12.5 % (and is never touched).
std::size_t mappedLength(std::size_t bytes) {
    const std::size_t step = std::max(kPage, std::bit_floor(bytes) / 8);
    return (bytes + step - 1) / step * step;
}

class MappingCache {
public:
    void* take(std::size_t length) {
        const std::lock_guard lock(mutex_);
        for (std::size_t i = count_; i-- > 0;) { // the most recently released first: its pages are warm
            if (blocks_[i].length != length) continue;
            void* p = blocks_[i].address;
            std::copy(blocks_.begin() + i + 1, blocks_.begin() + count_, blocks_.begin() + i);
            --count_;
            bytes_ -= length;
            return p;
        }
        return nullptr;
    }

    // Keeps the block, unmapping the oldest ones that no longer fit.
    void give(void* address, std::size_t length) noexcept {
        if (length > kLargestCached) {
            ::munmap(address, length);
            return;
        }
        std::array<Block, kSlots> evicted;
        std::size_t evictedCount = 0;
        {
            const std::lock_guard lock(mutex_);
            std::size_t drop = 0;
            while (drop < count_ && (count_ - drop == kSlots || bytes_ + length > kPixelCacheBytes)) {
                bytes_ -= blocks_[drop].length;
                evicted[evictedCount++] = blocks_[drop++];
            }
            std::copy(blocks_.begin() + drop, blocks_.begin() + count_, blocks_.begin());
            count_ -= drop;
            blocks_[count_++] = {address, length};
            bytes_ += length;
        }
        for (std::size_t i = 0; i < evictedCount; ++i)
            ::munmap(evicted[i].address, evicted[i].length);
    }

    void trim() noexcept {
        std::array<Block, kSlots> evicted;
        std::size_t evictedCount = 0;
        {
            const std::lock_guard lock(mutex_);
            evicted = blocks_;
            evictedCount = count_;
            count_ = 0;
            bytes_ = 0;
        }
        for (std::size_t i = 0; i < evictedCount; ++i)
            ::munmap(evicted[i].address, evicted[i].length);
    }

    std::size_t bytes() noexcept {
        const std::lock_guard lock(mutex_);
        return bytes_;
    }

private:
    struct Block {
        void* address = nullptr;
        std::size_t length = 0;
    };
    static constexpr std::size_t kSlots = 32;

    std::mutex mutex_;
    std::array<Block, kSlots> blocks_{}; // oldest first
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
};

// Nothing to destroy, so buffers that static objects release at exit still find it.
static_assert(std::is_trivially_destructible_v<MappingCache>);
constinit MappingCache cache;

MappingCache& mappingCache() {
    return cache;
}

constinit std::atomic<std::size_t> liveBytes{0};
constinit std::atomic<std::size_t> memoryLimit{kNoPixelMemoryLimit};

// Counts a request against the ceiling, or refuses it.
void reserve(std::size_t bytes) {
    const std::size_t before = liveBytes.fetch_add(bytes);
    if (before + bytes > memoryLimit.load() || before + bytes < before) {
        liveBytes.fetch_sub(bytes);
        throw std::bad_alloc();
    }
}

std::uint32_t* allocateReserved(std::size_t bytes) {
    if (bytes >= kMappedFrom) {
        const std::size_t length = mappedLength(bytes);
        if (void* reused = mappingCache().take(length)) return static_cast<std::uint32_t*>(reused);
        void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return static_cast<std::uint32_t*>(p); // page aligned
    }
    const std::size_t rounded = (bytes + 63) & ~std::size_t{63};
    auto* p = static_cast<std::uint32_t*>(std::aligned_alloc(64, rounded == 0 ? 64 : rounded));
    if (!p) throw std::bad_alloc();
    return p;
}

} // namespace

std::uint32_t* allocatePixels(std::size_t bytes) {
    reserve(bytes);
    try {
        return allocateReserved(bytes);
    } catch (const std::bad_alloc&) {
        liveBytes.fetch_sub(bytes);
        throw;
    }
}

void releasePixels(std::uint32_t* pixels, std::size_t bytes) noexcept {
    if (!pixels) return;
    liveBytes.fetch_sub(bytes);
    if (bytes >= kMappedFrom)
        mappingCache().give(pixels, mappedLength(bytes));
    else
        std::free(pixels);
}

void trimPixelCache() noexcept {
    mappingCache().trim();
}

std::size_t cachedPixelBytes() noexcept {
    return mappingCache().bytes();
}

std::size_t livePixelBytes() noexcept {
    return liveBytes.load();
}

void setPixelMemoryLimit(std::size_t bytes) noexcept {
    memoryLimit.store(bytes);
}

} // namespace rt
