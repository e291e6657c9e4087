/*
 * Picks a row-blending build for the running processor and passes rows to it with the layer alpha
 * turned into a byte. The public entry points differ only in whether that choice is made or the
 * narrow build is forced.
 */
#include "runtime/pixels/BlendRows.h"

#include <algorithm>

// Must come before the include, because the kernel header sizes its vectors from it.
#define LUMIVEX_BLEND_PIXELS 2
#include "runtime/pixels/BlendRowsKernel.h"

namespace rt {

#if defined(LUMIVEX_WIDE_BLEND_ROWS)
bool separableBlendRowWide(BlendMode mode, std::uint32_t* dst, const std::uint32_t* src, int n,
                           std::uint16_t layerAlpha);
#endif

namespace {

using RowFunction = bool (*)(BlendMode, std::uint32_t*, const std::uint32_t*, int, std::uint16_t);

RowFunction chosenRowFunction() {
#if defined(LUMIVEX_WIDE_BLEND_ROWS)
    if (__builtin_cpu_supports("avx2")) return separableBlendRowWide;
#endif
    return blendSeparableRow;
}

bool runRow(RowFunction row, BlendMode mode, std::uint32_t* dst, const std::uint32_t* src, int n,
            float alpha) {
    // Clamped, then rounded to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    const auto a = static_cast<std::uint16_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    // With no layer alpha nothing of the source shows; the mode is still one of these.
    return row(mode, dst, src, a == 0 ? 0 : n, a);
}

} // namespace

bool separableBlendRow(BlendMode mode, std::uint32_t* dst, const std::uint32_t* src, int n, float alpha) {
    // The processor is checked once, on the first call.
    static const RowFunction row = chosenRowFunction();
    return runRow(row, mode, dst, src, n, alpha);
}

bool separableBlendRowNarrow(BlendMode mode, std::uint32_t* dst, const std::uint32_t* src, int n,
                             float alpha) {
    return runRow(blendSeparableRow, mode, dst, src, n, alpha);
}

} // namespace rt
