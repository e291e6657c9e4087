/*
 * Checks that parallelFor covers its range exactly once, passes errors to the caller, and sizes
 * its pool by the CPUs the calling thread may use.
 */
#include "runtime/parallel/ParallelFor.h"

#include "OneCpu.h"
#include "runtime/parallel/CpuBudget.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelFor, CoversEveryIndexOnceIncludingNestedCalls) {
    for (int n : {0, 1, 7, 1000}) {
        // One counter for each pair of outer and inner index, atomic because bands may run on
        // several threads. With n = 0 there are none, and the call must simply return.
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
    // The band lengths must add up to the full range again after the failed run.
    std::atomic<int> sum{0};
    rt::parallelFor(0, 100, [&](int a, int b) { sum += b - a; });
    EXPECT_EQ(sum.load(), 100);
}

TEST(ParallelFor, ResizedPoolFollowsTheCallersCpus) {
    int pinned = 0;
    std::atomic<int> elsewhere{0};
    {
        const testing_cpus::OneCpu one;
        ASSERT_TRUE(one.pinned());
        rt::resizeParallelPool();
        pinned = rt::parallelThreadCount();
        const auto caller = std::this_thread::get_id();
        // Counts the bands run on any thread but the caller's.
        rt::parallelFor(0, 100, [&](int, int) { elsewhere += std::this_thread::get_id() != caller; });
    }
    // Resized again with the mask restored, so that later tests do not inherit a pool of one.
    rt::resizeParallelPool();
    EXPECT_EQ(pinned, 1);
    EXPECT_EQ(elsewhere.load(), 0);
    EXPECT_EQ(rt::parallelThreadCount(), std::min(rt::usableCpuCount(), 64));
}

} // namespace
