#include "runtime/filters/FilterGeometry.h"
#include "runtime/filters/FilterKernels.h"
#include "runtime/parallel/ParallelFor.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace rt::filters {
namespace {

constexpr int kMaxSide = 15;

struct Straight {
    float r, g, b, a;
};

Straight straightOf(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 0) return {0, 0, 0, 0};
    const float k = 255.0f / static_cast<float>(a);
    return {std::min(255.0f, ((p >> 16) & 0xFF) * k), std::min(255.0f, ((p >> 8) & 0xFF) * k),
            std::min(255.0f, (p & 0xFF) * k), static_cast<float>(a)};
}

} // namespace

void runConvolution(const ConvolutionFilter& f, const KernelIO& io) {
    const int w = io.out.width();
    const int h = io.out.height();
    const bool valid = f.matrixX >= 1 && f.matrixY >= 1 && f.matrixX <= kMaxSide && f.matrixY <= kMaxSide &&
                       f.matrix.size() == static_cast<std::size_t>(f.matrixX) * f.matrixY;
    if (!valid) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                io.result[static_cast<std::size_t>(y) * w + x] =
                    sourceAt(io, io.out.left() + x, io.out.top() + y);
        return;
    }
    const int cx = f.matrixX / 2;
    const int cy = f.matrixY / 2;
    std::vector<float> kernel(f.matrix.size());
    for (std::size_t i = 0; i < kernel.size(); ++i)
        kernel[i] = static_cast<float>(finiteOr(f.matrix[i], 0));
    const double divisor = finiteOr(f.divisor, 1);
    const float scale = static_cast<float>(1.0 / (divisor == 0 ? 1.0 : divisor));
    const float bias = static_cast<float>(finiteOr(f.bias, 0));
    const Straight substitute{static_cast<float>((f.color >> 16) & 0xFF),
                              static_cast<float>((f.color >> 8) & 0xFF), static_cast<float>(f.color & 0xFF),
                              static_cast<float>(std::clamp(finiteOr(f.alpha, 0), 0.0, 1.0) * 255.0)};

    // Straight colour of the output rectangle grown by the kernel, its border filled per `clamp`.
    const QRect padded = io.out.adjusted(-cx, -cy, f.matrixX - 1 - cx, f.matrixY - 1 - cy);
    const int pw = padded.width();
    std::vector<Straight> pad(static_cast<std::size_t>(pw) * padded.height());
    const bool haveArea = !io.area.isEmpty();
    parallelFor(
        0, padded.height(),
        [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const int sy = padded.top() + y;
                for (int x = 0; x < pw; ++x) {
                    const int sx = padded.left() + x;
                    Straight v;
                    if (io.area.contains(sx, sy)) {
                        v = straightOf(io.source.row(sy)[sx]);
                    } else if (f.clamp && haveArea) {
                        const int nx = std::clamp(sx, io.area.left(), io.area.right());
                        const int ny = std::clamp(sy, io.area.top(), io.area.bottom());
                        v = straightOf(io.source.row(ny)[nx]);
                    } else {
                        v = f.clamp ? Straight{0, 0, 0, 0} : substitute;
                    }
                    pad[static_cast<std::size_t>(y) * pw + x] = v;
                }
            }
        },
        8);

    parallelFor(
        0, h,
        [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* d = io.result + static_cast<std::size_t>(y) * w;
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t self = sourceAt(io, io.out.left() + x, io.out.top() + y);
                    if (f.preserveAlpha && (self >> 24) == 0) {
                        d[x] = 0;
                        continue;
                    }
                    float r = 0, g = 0, b = 0, a = 0;
                    for (int j = 0; j < f.matrixY; ++j) {
                        const Straight* line = pad.data() + static_cast<std::size_t>(y + j) * pw + x;
                        const float* k = kernel.data() + static_cast<std::size_t>(j) * f.matrixX;
                        for (int i = 0; i < f.matrixX; ++i) {
                            r += k[i] * line[i].r;
                            g += k[i] * line[i].g;
                            b += k[i] * line[i].b;
                            a += k[i] * line[i].a;
                        }
                    }
                    const float oa = f.preserveAlpha ? static_cast<float>(self >> 24)
                                                     : std::clamp(a * scale + bias, 0.0f, 255.0f);
                    const float s = oa / 255.0f;
                    auto q = [&](float v) {
                        return static_cast<std::uint32_t>(std::clamp(v * scale + bias, 0.0f, 255.0f) * s +
                                                          0.5f);
                    };
                    d[x] = (static_cast<std::uint32_t>(oa + 0.5f) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
                }
            }
        },
        8);
}

} // namespace rt::filters
