/*
 * Finds kept maps by key while their generation is unchanged, and stores new ones in turn over the
 * oldest slot.
 */
#include "effects/vfx_maps.h"

namespace lumivex {

rt::PixelBuffer::Ptr VfxMaps::find(const Key& key) const {
    for (const Kept& k : kept_)
        if (k.map && k.key == key && !k.map->isDisposed() && k.map->generation() == k.generation)
            return k.map;
    return nullptr;
}

void VfxMaps::keep(const Key& key, rt::PixelBuffer::Ptr map) {
    // Read first, because the move below empties `map`.
    const std::uint64_t generation = map->generation();
    kept_[next_] = Kept{key, std::move(map), generation};
    next_ = (next_ + 1) % kKept;
}

} // namespace lumivex
