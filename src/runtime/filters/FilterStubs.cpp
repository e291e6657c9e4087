/*
 * Pass-through definitions of the filter entry points: rectangles come back unchanged, and running
 * a filter is a plain pixel copy that ignores its settings. FilterGeometry.cpp defines some of the
 * same functions, so one program cannot link both.
 */
#include "runtime/filters/Filters.h"

namespace rt {

QRect filterReadRect(const Filter&, QRect rect) {
    return rect;
}
QRect filterWriteRect(const Filter&, QRect rect) {
    return rect;
}

void runFilter(const Filter&, const PixelBuffer& source, QRect sourceRect, PixelBuffer& dest,
               QPoint destPoint) {
    dest.copyPixels(source, sourceRect, destPoint);
}

void PixelBuffer::applyFilter(const PixelBuffer& source, QRect sourceRect, QPoint destPoint,
                              const Filter& filter) {
    runFilter(filter, source, sourceRect, *this, destPoint);
}

QRect PixelBuffer::generateFilterRect(QRect sourceRect, const Filter& filter) {
    return filterWriteRect(filter, sourceRect);
}

void PixelBuffer::perlinNoise(const PerlinOptions&) {
    touch();
}

} // namespace rt
