#include "runtime/filters/GradientTable.h"

#include "runtime/filters/FilterGeometry.h"

#include <algorithm>
#include <vector>

namespace rt::filters {
namespace {

constexpr std::size_t kMaxStops = 16;

struct Stop {
    double ratio;
    GradientEntry colour;
};

} // namespace

GradientTable buildGradientTable(const GradientStops& stops) {
    GradientTable table{};
    const std::size_t n =
        std::min({stops.colors.size(), stops.alphas.size(), stops.ratios.size(), kMaxStops});
    if (n == 0) return table;
    std::vector<Stop> sorted;
    sorted.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t c = stops.colors[i];
        const float alpha = static_cast<float>(std::clamp(finiteOr(stops.alphas[i], 0), 0.0, 1.0));
        sorted.push_back(
            {std::clamp(finiteOr(stops.ratios[i], 0), 0.0, 255.0),
             {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, alpha}});
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Stop& a, const Stop& b) { return a.ratio < b.ratio; });
    for (int i = 0; i < 256; ++i) {
        // The first stop at i, else the last stop before i: a run of equal ratios shows its first stop at
        // that index and its last one after it, so a transparent first stop at 0 keeps index 0 clear.
        std::size_t k = 0;
        bool before = true;
        bool exact = false;
        for (std::size_t s = 0; s < sorted.size() && sorted[s].ratio <= i; ++s) {
            k = s;
            before = false;
            exact = sorted[s].ratio == i;
            if (exact) break;
        }
        if (before || exact || k + 1 == sorted.size()) {
            table[i] = sorted[k].colour;
            continue;
        }
        const Stop& a = sorted[k];
        const Stop& b = sorted[k + 1];
        const float t = static_cast<float>((i - a.ratio) / (b.ratio - a.ratio));
        table[i] = {a.colour.r + (b.colour.r - a.colour.r) * t, a.colour.g + (b.colour.g - a.colour.g) * t,
                    a.colour.b + (b.colour.b - a.colour.b) * t, a.colour.a + (b.colour.a - a.colour.a) * t};
    }
    return table;
}

} // namespace rt::filters
