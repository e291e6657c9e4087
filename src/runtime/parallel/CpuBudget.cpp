/*
 * Works out how many CPUs are worth using by taking the smaller of two limits: the thread's
 * affinity count and the tightest cgroup quota. The quota search reads the process's cgroup paths,
 * then looks at the quota files in each folder from there up to the mount point. Missing or
 * unparsable files yield no limit instead of an error, so the affinity count stands when nothing
 * else is found.
 */
#include "runtime/parallel/CpuBudget.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace rt {
namespace {

// Accepts a number only if it fills the whole text once outer blanks are trimmed, so "max", an
// empty file and "12x" all give nothing. The trailing newline of a cgroup file has to go for the
// end check to pass.
std::optional<long long> wholeNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    long long v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<int> cpusFor(long long quota, long long period) {
    if (quota <= 0 || period <= 0) return std::nullopt;
    // Rounds up: 250000 over 100000 gives 349999 / 100000 = 3. The clamp runs before the cast so
    // that a huge quota still fits an int.
    const long long cpus = (quota + period - 1) / period;
    return static_cast<int>(std::clamp<long long>(cpus, 1, 4096));
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process's cgroup paths from /proc/self/cgroup: the v2 path, and the v1 path of the cpu controller.
void cgroupPaths(std::string& unified, std::string& cpuV1) {
    std::istringstream lines(fileText("/proc/self/cgroup"));
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find(':');
        const auto second = line.find(':', first + 1);
        // Each line has the form id:controllers:path. If the first colon is missing, the second
        // search wraps round to position 0, and this test still drops the line.
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        // An empty controller list marks the v2 entry.
        if (controllers.empty()) {
            unified = path;
            continue;
        }
        std::istringstream names(controllers);
        for (std::string name; std::getline(names, name, ',');)
            if (name == "cpu") cpuV1 = path;
    }
}

// The folder `path` and each of its parents up to the mount point: a quota on any of them applies.
std::vector<std::string> selfAndParents(const std::string& mount, std::string path) {
    std::vector<std::string> dirs;
    while (!path.empty() && path != "/") {
        // For "/a/b" this collects mount/a/b and mount/a, and the mount itself follows after the
        // loop.
        dirs.push_back(mount + path);
        path.erase(path.find_last_of('/'));
    }
    dirs.push_back(mount);
    return dirs;
}

std::optional<int> cgroupCpuLimit() {
    std::string unified;
    std::string cpuV1;
    cgroupPaths(unified, cpuV1);
    std::optional<int> limit;
    // Keeps the smallest limit seen, so the order in which folders are visited does not matter.
    auto tighten = [&](std::optional<int> cpus) {
        if (cpus && (!limit || *cpus < *limit)) limit = cpus;
    };
    if (!unified.empty())
        for (const std::string& dir : selfAndParents("/sys/fs/cgroup", unified))
            tighten(cpusFromCpuMax(fileText(dir + "/cpu.max")));
    // The v1 cpu controller may be mounted under either name; a folder that does not exist reads
    // as empty text and adds no limit.
    if (!cpuV1.empty())
        for (const char* mount : {"/sys/fs/cgroup/cpu", "/sys/fs/cgroup/cpu,cpuacct"})
            for (const std::string& dir : selfAndParents(mount, cpuV1))
                tighten(cpusFromCfsQuota(fileText(dir + "/cpu.cfs_quota_us"),
                                         fileText(dir + "/cpu.cfs_period_us")));
    return limit;
}

int affinityCpuCount() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

std::optional<int> cpusFromCpuMax(std::string_view cpuMax) {
    const auto blank = cpuMax.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const auto quota = wholeNumber(cpuMax.substr(0, blank));
    const auto period = wholeNumber(cpuMax.substr(blank + 1));
    if (!quota || !period) return std::nullopt; // "max" is no limit
    return cpusFor(*quota, *period);
}

std::optional<int> cpusFromCfsQuota(std::string_view quota, std::string_view period) {
    const auto q = wholeNumber(quota);
    const auto p = wholeNumber(period);
    if (!q || !p) return std::nullopt;
    return cpusFor(*q, *p);
}

int usableCpuCount() {
    int cpus = affinityCpuCount();
    if (const auto limit = cgroupCpuLimit()) cpus = std::min(cpus, *limit);
    return std::max(1, cpus);
}

} // namespace rt
