#pragma once

#include "API/exif/Errors.h"

#include <cstdint>

namespace exif {

// Entries and values one reading may decode; directories can share their data, so the bytes alone bound
// nothing.
class ValueBudget {
public:
    static constexpr std::uint64_t kValuesPerReading = 1u << 18;

    explicit ValueBudget(std::uint64_t limit = kValuesPerReading) : left_(limit) {}

    // Throws ValueLimitError when n more would pass the limit.
    void take(std::uint64_t n) {
        if (n > left_) throw ValueLimitError();
        left_ -= n;
    }

private:
    std::uint64_t left_;
};

} // namespace exif
