#pragma once

#include "runtime/filters/AlphaBlur.h"
#include "runtime/filters/EffectLanes.h"
#include "runtime/filters/FilterKernels.h"
#include "runtime/filters/GradientTable.h"
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/WideClones.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace rt::filters {

// Premultiplied effect colours, 0..255, of kLanes pixels.
struct EffectLanes {
    Lanes r, g, b, a;
};

// Beneath: outer effects, masked by 1 − αs. Atop: inner effects, masked by αs. Over: unmasked, on top.
enum class Placement { Beneath, Atop, Over };

// One colour at a given alpha, premultiplied into 0..255, to be scaled by a mask.
struct SolidPaint {
    float r, g, b, a;
    SolidPaint(std::uint32_t rgb, float alpha)
        : r(static_cast<float>((rgb >> 16) & 0xFF) * alpha), g(static_cast<float>((rgb >> 8) & 0xFF) * alpha),
          b(static_cast<float>(rgb & 0xFF) * alpha), a(255.0f * alpha) {}
    LUMIVEX_LANES EffectLanes operator()(Lanes m) const { return {r * m, g * m, b * m, a * m}; }
};

// A gradient table premultiplied into 0..255, looked up lane by lane.
class GradientPaint {
public:
    explicit GradientPaint(const GradientTable& t) {
        for (std::size_t i = 0; i < t.size(); ++i)
            entries_[i] = {t[i].r * t[i].a * 255.0f, t[i].g * t[i].a * 255.0f, t[i].b * t[i].a * 255.0f,
                           t[i].a * 255.0f};
    }
    // `index` lanes must lie in 0..255.
    LUMIVEX_LANES EffectLanes operator()(LanesI index) const {
        alignas(32) float r[kLanes], g[kLanes], b[kLanes], a[kLanes];
        for (int j = 0; j < kLanes; ++j) {
            const Entry& e = entries_[static_cast<std::size_t>(index[j])];
            r[j] = e.r, g[j] = e.g, b[j] = e.b, a[j] = e.a;
        }
        return {loadLanes(r), loadLanes(g), loadLanes(b), loadLanes(a)};
    }

private:
    struct Entry {
        float r, g, b, a;
    };
    std::array<Entry, 256> entries_{};
};

// The source weighted by keep, plus the effect weighted by k: beneath k = 1 − αs, atop k = αs and
// keep = 1 − αE, over keep = 1 − αE; knockout keeps nothing of the source. Colour stays within alpha.
template <Placement P, bool Knockout> LUMIVEX_LANES LanesU combineLanes(LanesU s, const EffectLanes& e) {
    const LanesU byte = LanesU{} + 0xFFu;
    const Lanes sb = toLanes(s & byte);
    const Lanes sg = toLanes((s >> 8) & byte);
    const Lanes sr = toLanes((s >> 16) & byte);
    const Lanes sa = toLanes(s >> 24);
    constexpr float unit = 1.0f / 255.0f;
    Lanes k = Lanes{} + 1.0f, keep = Lanes{} + 1.0f;
    if constexpr (P == Placement::Beneath) k = 1.0f - sa * unit;
    if constexpr (P == Placement::Atop) k = sa * unit;
    if constexpr (P != Placement::Beneath) keep = 1.0f - e.a * unit;
    Lanes a, r, g, b;
    if constexpr (Knockout) {
        a = e.a * k, r = e.r * k, g = e.g * k, b = e.b * k;
    } else {
        a = e.a * k + sa * keep, r = e.r * k + sr * keep, g = e.g * k + sg * keep, b = e.b * k + sb * keep;
    }
    a = clampLanes(a, 0.0f, 255.0f);
    auto channel = [&](Lanes v) {
        v = minLanes(maxLanes(v, Lanes{}), a);
        return __builtin_convertvector(__builtin_convertvector(v + 0.5f, LanesI), LanesU);
    };
    return (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// One output row of w pixels from `source` (w + kLanes pixels on the output grid) and the effect of canvas
// pixels x0 .. x0 + w − 1 of row y.
template <Placement P, bool Knockout, typename EffectAt>
LUMIVEX_WIDE_CLONES void composeRow(std::uint32_t* d, const std::uint32_t* source, int w, int x0, int y,
                                    const EffectAt& effectAt) {
    for (int x = 0; x < w; x += kLanes) {
        LanesU s;
        std::memcpy(&s, source + x, sizeof s);
        const LanesU o = combineLanes<P, Knockout>(s, effectAt(x0 + x, y));
        if (x + kLanes <= w)
            std::memcpy(d + x, &o, sizeof o);
        else
            std::memcpy(d + x, &o, static_cast<std::size_t>(w - x) * 4);
    }
}

// Writes combineLanes(source, effect) for every pixel of the output rectangle, kLanes at a time, band by band
// of `blur`: `makeEffect(blur)` gives for the band just blurred an `effectAt(x, y)` with the effect of canvas
// pixels x .. x + kLanes − 1 of row y.
template <Placement P, bool Knockout, typename MakeEffect>
void composeRows(const KernelIO& io, const AlphaBlur& blur, const MakeEffect& makeEffect) {
    const int w = io.out.width();
    const QRect a = io.area.intersected(io.out);
    const int bandRows = blur.bandRows();
    parallelFor(0, (io.out.height() + bandRows - 1) / bandRows, [&](int b0, int b1) {
        AlphaBlur band = blur;
        // The source row on the output grid, zero outside the area, with room for the last step.
        const std::unique_ptr<std::uint32_t[]> source(
            new std::uint32_t[static_cast<std::size_t>(w) + kLanes]);
        std::fill_n(source.get(), w + kLanes, 0u);
        for (int b = b0; b < b1; ++b) {
            const int y0 = b * bandRows, y1 = std::min(io.out.height(), y0 + bandRows);
            band.blurBand(io.out.top() + y0, io.out.top() + y1);
            const auto effectAt = makeEffect(band);
            for (int y = y0; y < y1; ++y) {
                const int Y = io.out.top() + y;
                const bool rowInside = !a.isEmpty() && Y >= a.top() && Y <= a.bottom();
                if (rowInside)
                    std::memcpy(source.get() + (a.left() - io.out.left()), io.source.row(Y) + a.left(),
                                static_cast<std::size_t>(a.width()) * 4);
                composeRow<P, Knockout>(io.resultRow(y), source.get(), w, io.out.left(), Y, effectAt);
                if (rowInside) std::fill_n(source.get() + (a.left() - io.out.left()), a.width(), 0u);
            }
        }
    });
}

template <Placement P, typename MakeEffect>
void composeKnockout(const KernelIO& io, bool knockout, const AlphaBlur& blur, const MakeEffect& makeEffect) {
    if (knockout)
        composeRows<P, true>(io, blur, makeEffect);
    else
        composeRows<P, false>(io, blur, makeEffect);
}

template <typename MakeEffect>
void composeEffect(const KernelIO& io, Placement placement, bool knockout, const AlphaBlur& blur,
                   const MakeEffect& makeEffect) {
    switch (placement) {
    case Placement::Beneath:
        return composeKnockout<Placement::Beneath>(io, knockout, blur, makeEffect);
    case Placement::Atop:
        return composeKnockout<Placement::Atop>(io, knockout, blur, makeEffect);
    case Placement::Over:
        return composeKnockout<Placement::Over>(io, knockout, blur, makeEffect);
    }
}

} // namespace rt::filters
