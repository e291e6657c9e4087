#pragma once

#include <cstdint>
#include <cstring>

namespace rt::filters {

// Four pixels' worth of one value: the step of the effect kernels, one register.
constexpr int kLanes = 4;
using Lanes = float __attribute__((vector_size(16)));
using LanesU = std::uint32_t __attribute__((vector_size(16)));
using LanesI = std::int32_t __attribute__((vector_size(16)));

inline Lanes loadLanes(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Values below 2³¹ as floats.
inline Lanes toLanes(LanesU v) {
    return __builtin_convertvector(__builtin_convertvector(v, LanesI), Lanes);
}

inline Lanes clampLanes(Lanes v, float lo, float hi) {
    v = v < lo ? Lanes{} + lo : v;
    return v > hi ? Lanes{} + hi : v;
}

inline Lanes maxLanes(Lanes a, Lanes b) {
    return a > b ? a : b;
}

inline Lanes minLanes(Lanes a, Lanes b) {
    return a < b ? a : b;
}

} // namespace rt::filters
