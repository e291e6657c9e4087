#pragma once

#include "runtime/filters/FilterKernels.h"
#include "runtime/parallel/ParallelFor.h"

namespace rt::filters {

// A premultiplied effect colour (0..1) at one pixel.
struct Effect {
    float r = 0, g = 0, b = 0, a = 0;
};

// Beneath: outer effects, masked by 1 − αs. Atop: inner effects, masked by αs. Over: unmasked, on top.
enum class Placement { Beneath, Atop, Over };

inline Effect solidEffect(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f * alpha, ((rgb >> 8) & 0xFF) / 255.0f * alpha,
            (rgb & 0xFF) / 255.0f * alpha, alpha};
}

inline float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

inline std::uint32_t combine(std::uint32_t s, Effect e, Placement placement, bool knockout) {
    const float as = static_cast<float>(s >> 24) / 255.0f;
    const float sr = static_cast<float>((s >> 16) & 0xFF) / 255.0f;
    const float sg = static_cast<float>((s >> 8) & 0xFF) / 255.0f;
    const float sb = static_cast<float>(s & 0xFF) / 255.0f;
    float k = 1;    // weight of the effect
    float keep = 1; // weight of the source
    switch (placement) {
    case Placement::Beneath:
        k = 1 - as;
        break;
    case Placement::Atop:
        k = as;
        keep = 1 - e.a;
        break;
    case Placement::Over:
        keep = 1 - e.a;
        break;
    }
    if (knockout) keep = 0;
    return packPremultiplied(e.r * k + sr * keep, e.g * k + sg * keep, e.b * k + sb * keep,
                             e.a * k + as * keep);
}

// Writes combine(source, effectAt(x, y, αs)) for every pixel of the output rectangle.
template <typename EffectAt>
void composeEffect(const KernelIO& io, Placement placement, bool knockout, const EffectAt& effectAt) {
    const int w = io.out.width();
    parallelFor(
        0, io.out.height(),
        [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* d = io.resultRow(y);
                const int Y = io.out.top() + y;
                for (int x = 0; x < w; ++x) {
                    const int X = io.out.left() + x;
                    const std::uint32_t s = sourceAt(io, X, Y);
                    d[x] =
                        combine(s, effectAt(X, Y, static_cast<float>(s >> 24) / 255.0f), placement, knockout);
                }
            }
        },
        8);
}

} // namespace rt::filters
