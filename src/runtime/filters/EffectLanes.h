#pragma once

#include <cstdint>
#include <cstring>

namespace rt::filters {

// Eight pixels' worth of one value: the step of the effect kernels, two registers or one with AVX2. Selects
// are written with masks, which both builds turn into whole-register operations.
constexpr int kLanes = 8;
using Lanes = float __attribute__((vector_size(32)));
using LanesU = std::uint32_t __attribute__((vector_size(32)));
using LanesI = std::int32_t __attribute__((vector_size(32)));

// Forced inline, so each build of a row function keeps the vectors in its own registers.
#define LUMIVEX_LANES inline __attribute__((always_inline))
#define LUMIVEX_LAMBDA __attribute__((always_inline))

LUMIVEX_LANES Lanes loadLanes(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Values below 2³¹ as floats.
LUMIVEX_LANES Lanes toLanes(LanesU v) {
    return __builtin_convertvector(__builtin_convertvector(v, LanesI), Lanes);
}

// Where `take` is set, a; else b.
LUMIVEX_LANES Lanes selectLanes(LanesI take, Lanes a, Lanes b) {
    return (Lanes)(((LanesI)a & take) | ((LanesI)b & ~take));
}

LUMIVEX_LANES Lanes maxLanes(Lanes a, Lanes b) {
    return selectLanes(a > b, a, b);
}

LUMIVEX_LANES Lanes minLanes(Lanes a, Lanes b) {
    return selectLanes(a < b, a, b);
}

LUMIVEX_LANES Lanes clampLanes(Lanes v, float lo, float hi) {
    return minLanes(maxLanes(v, Lanes{} + lo), Lanes{} + hi);
}

} // namespace rt::filters
