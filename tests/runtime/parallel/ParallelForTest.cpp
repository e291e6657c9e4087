#include "runtime/parallel/ParallelFor.h"

#include "runtime/parallel/CpuBudget.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelFor, CoversEveryIndexOnceIncludingNestedCalls) {
    for (int n : {0, 1, 7, 1000}) {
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
    rt::parallelFor(0, 100, [&](int a, int b) { sum += b - a; });
    EXPECT_EQ(sum.load(), 100);
}

TEST(ParallelFor, ResizedPoolFollowsTheCallersCpus) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    int first = 0;
    while (!CPU_ISSET(first, &saved))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    rt::resizeParallelPool();
    const int pinned = rt::parallelThreadCount();
    std::atomic<int> elsewhere{0};
    const auto caller = std::this_thread::get_id();
    rt::parallelFor(0, 100, [&](int, int) { elsewhere += std::this_thread::get_id() != caller; });
    sched_setaffinity(0, sizeof saved, &saved);
    rt::resizeParallelPool();
    EXPECT_EQ(pinned, 1);
    EXPECT_EQ(elsewhere.load(), 0);
    EXPECT_EQ(rt::parallelThreadCount(), std::min(rt::usableCpuCount(), 64));
}

} // namespace
