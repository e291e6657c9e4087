/*
 * Turns the difference between an effect picture and a neutral reference into a displacement map,
 * with red and green each centred on 128. BaseDifferenceMap compares two finished pixel buffers,
 * while rampDifferenceMap computes the same kind of map straight from gradient tables. Both work
 * through rows in parallel and share halfDifference and mapPixel. builtInDifferenceMap loads two
 * pictures from the install folder and hands them to BaseDifferenceMap.
 */
#include "effects/base_difference_map.h"

#include "runtime/parallel/ParallelFor.h"

#include <QImage>
#include <cstdint>
#include <vector>

namespace lumivex {

namespace {

// A premultiplied channel is the straight channel drawn over black.
int channelOnBlack(std::uint32_t premultiplied, int shift) {
    // Over black the background adds nothing, so the stored byte is already the result: a red of
    // 255 at alpha 128 is stored as 128.
    return static_cast<int>((premultiplied >> shift) & 0xFFu);
}

constexpr int kRowsPerBand = 16;

} // namespace

rt::PixelBuffer::Ptr BaseDifferenceMap(const rt::PixelBuffer& effect, const rt::PixelBuffer& base) {
    const int w = effect.width();
    const int h = effect.height();
    // The fill equals mapPixel(128, 128), so whatever the loop below does not reach is already
    // neutral. With an effect 100 wide and a base 80 wide, columns 80 to 99 keep it.
    auto map = rt::PixelBuffer::create(w, h, 0xFF808080u);
    if (effect.isDisposed() || base.isDisposed()) return map;
    const int shared = std::min(w, base.width());
    rt::parallelFor(
        0, std::min(h, base.height()),
        [&](int first, int last) {
            for (int y = first; y < last; ++y) {
                const std::uint32_t* e = effect.row(y);
                const std::uint32_t* b = base.row(y);
                std::uint32_t* out = map->row(y);
                // Red 200 against 100 gives 178. The extremes, 255 against 0 and 0 against 255,
                // give 255 and 0, so the result fits its byte without clamping.
                for (int x = 0; x < shared; ++x)
                    out[x] = mapPixel(halfDifference(channelOnBlack(e[x], 16), channelOnBlack(b[x], 16)),
                                      halfDifference(channelOnBlack(e[x], 8), channelOnBlack(b[x], 8)));
            }
        },
        kRowsPerBand);
    map->touch();
    return map;
}

rt::PixelBuffer::Ptr rampDifferenceMap(int w, int h, const RampPair& effect, const RampPair& base) {
    // Nothing is filled in beforehand, so the loops must write every pixel of the map.
    auto map = rt::PixelBuffer::createForOverwrite(w, h);
    const int width = map->width();
    rt::parallelFor(
        0, map->height(),
        [&](int first, int last) {
            // Each ramp's table indices along the row, worked out a row at a time.
            std::vector<std::uint8_t> indices(4 * static_cast<std::size_t>(width));
            // One block is cut into four runs of one row each; at width 100 they start at 0, 100,
            // 200 and 300. It is allocated inside the lambda, so concurrent calls do not share it.
            std::uint8_t* er = indices.data();
            std::uint8_t* br = er + width;
            std::uint8_t* eg = br + width;
            std::uint8_t* bg = eg + width;
            for (int y = first; y < last; ++y) {
                // Rows are sampled at the pixel's centre, so row 0 is taken at 0.5.
                const double py = y + 0.5;
                effect.red.rowIndices(effect.red.toUnit(), 0, py, width, er);
                base.red.rowIndices(base.red.toUnit(), 0, py, width, br);
                effect.green.rowIndices(effect.green.toUnit(), 0, py, width, eg);
                base.green.rowIndices(base.green.toUnit(), 0, py, width, bg);
                std::uint32_t* out = map->row(y);
                // An opaque ramp over the pictures' grey ground is the ramp's own colour, already
                // premultiplied.
                for (int x = 0; x < width; ++x)
                    out[x] = mapPixel(halfDifference(channelOnBlack(effect.red.table().at(er[x]), 16),
                                                     channelOnBlack(base.red.table().at(br[x]), 16)),
                                      halfDifference(channelOnBlack(effect.green.table().at(eg[x]), 8),
                                                     channelOnBlack(base.green.table().at(bg[x]), 8)));
            }
        },
        kRowsPerBand);
    map->touch();
    return map;
}

rt::PixelBuffer::Ptr loadDisplacementPicture(const QString& installFolder, const QString& name) {
    const QImage image(installFolder + QStringLiteral("/assets/maps/") + name + QStringLiteral(".png"));
    if (image.isNull()) return nullptr;
    return rt::PixelBuffer::fromImage(image);
}

rt::PixelBuffer::Ptr builtInDifferenceMap(const QString& installFolder, const QString& name) {
    // Asking for "base" itself compares the picture with its own copy and gives a map that is
    // neutral throughout.
    rt::PixelBuffer::Ptr base = loadDisplacementPicture(installFolder, QStringLiteral("base"));
    rt::PixelBuffer::Ptr effect = loadDisplacementPicture(installFolder, name);
    if (!base || !effect) return nullptr;
    rt::PixelBuffer::Ptr map = BaseDifferenceMap(*effect, *base);
    base->dispose();
    effect->dispose();
    return map;
}

} // namespace lumivex
