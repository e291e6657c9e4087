#pragma once

#include "runtime/pixels/PixelBuffer.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace lumivex {

// The finished maps of recent warp builds. A slider that moves the patch or changes its amount leaves
// the map as it was, so the next build takes it again instead of making it anew; a map that was written
// or freed since is made again.
class VfxWarpMaps {
public:
    // What a warp map is made from: the two pictures, the map's side and the blur laid over it.
    struct Key {
        const rt::PixelBuffer* effect = nullptr;
        const rt::PixelBuffer* base = nullptr;
        double side = 0;
        double blur = 0;
        bool operator==(const Key&) const = default;
    };

    // The map kept for `key`, or null.
    rt::PixelBuffer::Ptr find(const Key& key) const;
    void keep(const Key& key, rt::PixelBuffer::Ptr map);

private:
    struct Kept {
        Key key;
        rt::PixelBuffer::Ptr map;
        std::uint64_t generation = 0;
    };
    // The preview's and the document's map.
    static constexpr std::size_t kKept = 2;
    std::array<Kept, kKept> kept_{};
    std::size_t next_ = 0;
};

} // namespace lumivex
