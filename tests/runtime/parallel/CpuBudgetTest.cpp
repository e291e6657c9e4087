/*
 * Checks how CPU limits are worked out from cgroup text and from the thread's affinity mask.
 */
#include "runtime/parallel/CpuBudget.h"

#include "OneCpu.h"

#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <string_view>
#include <thread>

namespace {

// An empty cpus means that the text sets no usable limit.
struct QuotaCase {
    std::string_view cpuMax;
    std::optional<int> cpus;
};

TEST(CpuBudget, ReadsCgroupQuotasRoundingUpToWholeCpus) {
    // A quota of 150000 per 100000 is 1.5 CPUs and counts as 2. Zero quotas, zero periods and
    // unreadable text give no limit.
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
    int pinned = 0;
    int all = 0;
    {
        // The count is taken while pinned and compared after this block has restored the mask.
        const testing_cpus::OneCpu one;
        ASSERT_TRUE(one.pinned());
        all = CPU_COUNT(&one.saved());
        pinned = rt::usableCpuCount();
    }
    EXPECT_GE(rt::usableCpuCount(), 1);
    EXPECT_LE(rt::usableCpuCount(), all);
    EXPECT_EQ(pinned, 1);
}

} // namespace
