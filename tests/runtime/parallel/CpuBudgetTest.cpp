/*
 * Checks CPU counting from two sides: quota text is parsed from literals, and the usable count is
 * read live while the test narrows the affinity mask and then restores it.
 */
#include "runtime/parallel/CpuBudget.h"

#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <string_view>
#include <thread>

namespace {

struct QuotaCase {
    std::string_view cpuMax;
    std::optional<int> cpus;
};

TEST(CpuBudget, ReadsCgroupQuotasRoundingUpToWholeCpus) {
    // Quota divided by period rounds up, so 150000 / 100000 gives 2. No limit, zero values and
    // unreadable text give no count.
    const QuotaCase cases[] = {
        {"max 100000\n", std::nullopt}, {"200000 100000\n", 2},     {"150000 100000", 2},
        {"50000 100000\n", 1},          {"0 100000", std::nullopt}, {"", std::nullopt},
        {"lots 100000", std::nullopt},  {"100000 0", std::nullopt},
    };
    for (const QuotaCase& c : cases)
        EXPECT_EQ(rt::cpusFromCpuMax(c.cpuMax), c.cpus) << c.cpuMax;
    EXPECT_EQ(rt::cpusFromCfsQuota("-1\n", "100000\n"), std::nullopt);
    EXPECT_EQ(rt::cpusFromCfsQuota("300000\n", "100000\n"), 3);
    EXPECT_EQ(rt::cpusFromCfsQuota("", ""), std::nullopt);
}

TEST(CpuBudget, FollowsTheAffinityMask) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_GE(rt::usableCpuCount(), 1);
    EXPECT_LE(rt::usableCpuCount(), CPU_COUNT(&saved));

    int first = 0;
    while (!CPU_ISSET(first, &saved))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int pinned = rt::usableCpuCount();
    // Restored before the expectation, so that a mismatch cannot leave later tests pinned to one
    // CPU.
    sched_setaffinity(0, sizeof saved, &saved);
    EXPECT_EQ(pinned, 1);
}

} // namespace
