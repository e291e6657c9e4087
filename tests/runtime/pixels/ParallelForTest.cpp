/*
 * Runs parallelFor over half-open bands and checks that they cover the range once, nested calls
 * included, and that an exception in a band reaches the caller without spoiling later calls.
 */
#include "runtime/parallel/ParallelFor.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

TEST(ParallelFor, CoversEveryIndexOnceIncludingNestedCalls) {
    for (int n : {0, 1, 7, 1000}) {
        // Atomic because bands may run at the same time; n = 0 leaves no counters to check.
        std::vector<std::atomic<int>> hits(static_cast<std::size_t>(n) * 3);
        rt::parallelFor(0, n, [&](int a, int b) {
            for (int i = a; i < b; ++i)
                rt::parallelFor(0, 3, [&](int c, int d) {
                    for (int j = c; j < d; ++j)
                        ++hits[static_cast<std::size_t>(i) * 3 + j];
                });
        });
        for (const auto& h : hits)
            EXPECT_EQ(h.load(), 1);
    }
}

TEST(ParallelFor, RethrowsTheFirstErrorAndStaysUsable) {
    EXPECT_THROW(rt::parallelFor(0, 100,
                                 [](int a, int) {
                                     if (a >= 50) throw std::runtime_error("band failed");
                                 }),
                 std::runtime_error);
    std::atomic<int> sum{0};
    // Band lengths add up to 100 however the range is split.
    rt::parallelFor(0, 100, [&](int a, int b) { sum += b - a; });
    EXPECT_EQ(sum.load(), 100);
}

} // namespace
