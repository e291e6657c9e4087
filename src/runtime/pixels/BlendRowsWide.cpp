// Built for processors with 256-bit integer vectors; chosen at run time only where the processor has them.
#if defined(__AVX2__)
#define LUMIVEX_BLEND_PIXELS 4
#include "runtime/pixels/BlendRowsKernel.h"

namespace rt {

bool separableBlendRowWide(BlendMode mode, std::uint32_t* dst, const std::uint32_t* src, int n,
                           std::uint16_t layerAlpha) {
    return blendSeparableRow(mode, dst, src, n, layerAlpha);
}

} // namespace rt
#endif
