#pragma once

#include <optional>
#include <string_view>

namespace rt {

// CPUs the calling thread may run on: its affinity mask, capped by a cgroup CPU quota; at least 1.
int usableCpuCount();

// Whole CPUs a cgroup quota allows, rounded up; nothing when the text says no limit or is unreadable.
// `cpuMax` is a cgroup v2 cpu.max ("max 100000", "250000 100000"); the v1 pair is cfs_quota_us and
// cfs_period_us (a quota of -1 is no limit).
std::optional<int> cpusFromCpuMax(std::string_view cpuMax);
std::optional<int> cpusFromCfsQuota(std::string_view quota, std::string_view period);

} // namespace rt
