#pragma once

#include <cstdint>

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 UTC.
    virtual std::int64_t nowMs() const = 0;
};

} // namespace rt
