/*
 * Applies one filter to a rectangle of a source bitmap and places the result in a destination
 * bitmap. It asks for the rectangle the filter writes, shifts and clips it to the destination,
 * then hands source, area and output pointer to the kernel for that filter type. The kernel fills
 * destination rows directly when nothing can clip or overlap; otherwise it fills a temporary block
 * from which the visible part is copied.
 */
#include "runtime/filters/FilterKernels.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <variant>

namespace rt {

void runFilter(const Filter& filter, const PixelBuffer& source, QRect sourceRect, PixelBuffer& dest,
               QPoint destPoint) {
    if (dest.isDisposed()) return;
    const QRect out = filterWriteRect(filter, sourceRect);
    if (out.isEmpty()) return;
    // A disposed source becomes an empty read area rather than an early return, so the kernel
    // still runs and the destination is still written.
    const QRect area = source.isDisposed() ? QRect() : sourceRect.intersected(source.rect());
    // Turns source coordinates into destination ones: with sourceRect at (10, 10) and destPoint
    // (50, 20) the shift is (40, 10), so an output corner at (6, 6) lands on (46, 16).
    const QPoint shift = destPoint - sourceRect.topLeft();
    const QRect target = out.translated(shift).intersected(dest.rect());
    if (target.isEmpty()) return;

    // Written straight into `dest` when it takes the whole rectangle and is read by nothing; else computed
    // aside first, so that `dest` may be `source` or the displacement map.
    const auto* displacement = filter.as<DisplacementMapFilter>();
    // Clipping can only shrink the rectangle, so equal sizes mean all of `out` fits and the kernel
    // cannot write past the destination's rows.
    const bool direct = &dest != &source && target.size() == out.size() &&
                        !(displacement && displacement->mapBitmap.get() == &dest);
    std::unique_ptr<std::uint32_t[]> aside;
    // This array starts uninitialised, so the kernel has to write each pixel that is copied out
    // below.
    if (!direct) aside.reset(new std::uint32_t[static_cast<std::size_t>(out.width()) * out.height()]);
    const filters::KernelIO io{source, area, out,
                               direct ? dest.row(target.top()) + target.left() : aside.get(),
                               direct ? dest.stridePixels() : out.width()};
    std::visit(
        [&](const auto& f) {
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, BlurFilter>)
                filters::runBlur(f, io);
            else if constexpr (std::is_same_v<T, ColorMatrixFilter>)
                filters::runColorMatrix(f, io);
            else if constexpr (std::is_same_v<T, ConvolutionFilter>)
                filters::runConvolution(f, io);
            else if constexpr (std::is_same_v<T, DisplacementMapFilter>)
                filters::runDisplacementMap(f, io);
            else if constexpr (std::is_same_v<T, DropShadowFilter>)
                filters::runDropShadow(f, io);
            else if constexpr (std::is_same_v<T, GlowFilter>)
                filters::runGlow(f, io);
            else if constexpr (std::is_same_v<T, BevelFilter>)
                filters::runBevel(f, io);
            else if constexpr (std::is_same_v<T, GradientBevelFilter>)
                filters::runGradientBevel(f, io);
            else if constexpr (std::is_same_v<T, GradientGlowFilter>)
                filters::runGradientGlow(f, io);
            else
                static_assert(kFilterKindMissing<T>, "every filter kind needs its kernel");
        },
        filter.value);

    if (!direct) {
        for (int y = target.top(); y <= target.bottom(); ++y) {
            // Undoes the shift to find the matching place in the block: if `out` starts at row -4
            // and the shift is 0, destination row 0 reads block row 4.
            const std::uint32_t* from =
                io.resultRow(y - shift.y() - out.top()) + (target.left() - shift.x() - out.left());
            std::memcpy(dest.row(y) + target.left(), from, static_cast<std::size_t>(target.width()) * 4);
        }
    }
    dest.touch();
}

void PixelBuffer::applyFilter(const PixelBuffer& source, QRect sourceRect, QPoint destPoint,
                              const Filter& filter) {
    runFilter(filter, source, sourceRect, *this, destPoint);
}

} // namespace rt
