/*
 * Folds generation and disposal into one number: generation 3 gives 6, or 7 once disposed.
 */
#include "runtime/display/FilterCompare.h"

namespace rt {

std::uint64_t filterInputGeneration(const Filter& f) {
    if (const auto* d = f.as<DisplacementMapFilter>(); d && d->mapBitmap)
        return d->mapBitmap->generation() * 2 + (d->mapBitmap->isDisposed() ? 1 : 0);
    return 0;
}

} // namespace rt
