#pragma once

#include "runtime/pixels/PixelBuffer.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace lumivex {

// The finished maps of recent builds. A slider that leaves a preset's map as it was (the warp patch's
// position or amount, the noise's blur or opacity) lets the next build take it again instead of making it
// anew; a map that was written or freed since is made again.
class VfxMaps {
public:
    // What a map is made from: the preset, the pictures it reads and the amounts that shape it.
    struct Key {
        int preset = -1;
        const rt::PixelBuffer* effect = nullptr;
        const rt::PixelBuffer* base = nullptr;
        std::array<double, 5> amounts{};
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
