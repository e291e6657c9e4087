#pragma once

#include "runtime/pixels/PixelBuffer.h"

#include <QTransform>

namespace rt {

// Averages kx × ky blocks (partial blocks at the far edges average what they hold).
PixelBuffer::Ptr areaReduce(const PixelBuffer& src, int kx, int ky);

// The block sizes a smoothed draw through `matrix` averages first: shrinking by more than 2 on an axis
// averages whole blocks, so bilinear sampling never skips source pixels. 1 × 1 when nothing is averaged.
void reductionBlocks(const PixelBuffer& source, const QTransform& matrix, int& kx, int& ky);

} // namespace rt
