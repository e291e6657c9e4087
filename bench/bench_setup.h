#pragma once

#include "runtime/parallel/ParallelFor.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/types.h>

// A benchmark whose setup gesture or wait failed would time nothing, so it stops at once.
inline void require(bool done, const char* what) {
    if (done) return;
    std::fprintf(stderr, "benchmark setup failed: %s\n", what);
    std::abort();
}

namespace bench {

// Gives every thread the process has now the CPU set `mask`; threads started later inherit the mask of
// the thread that starts them.
inline void setProcessAffinity(const cpu_set_t& mask) {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const pid_t tid = static_cast<pid_t>(std::stol(task.path().filename().string()));
        sched_setaffinity(tid, sizeof mask, &mask);
    }
}

// While it lives, the whole process runs on one CPU (the one the first of them found the caller on) and
// the pool has one thread, so a one-core figure needs no pinning from outside. The earlier CPU set and pool
// come back when it ends. Make it in the benchmark body, before the timed loop.
class OneCore {
public:
    OneCore() {
        require(sched_getaffinity(0, sizeof saved_, &saved_) == 0, "reading the CPU affinity");
        // The same CPU for every row of the program, so ours and the peer share its load.
        static int chosen = -1;
        int cpu = chosen >= 0 && CPU_ISSET(chosen, &saved_) ? chosen : sched_getcpu();
        if (cpu < 0 || !CPU_ISSET(cpu, &saved_))
            for (cpu = 0; !CPU_ISSET(cpu, &saved_); ++cpu) {
            }
        chosen = cpu;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        setProcessAffinity(one);
        rt::resizeParallelPool();
        require(rt::parallelThreadCount() == 1, "one pool thread on one CPU");
    }
    ~OneCore() {
        setProcessAffinity(saved_);
        rt::resizeParallelPool();
    }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t saved_;
};

// A OneCore while it lives when `oneCore`, else nothing: for rows measured both ways.
class OneCoreIf {
public:
    explicit OneCoreIf(bool oneCore) {
        if (oneCore) pinned_.emplace();
    }

private:
    std::optional<OneCore> pinned_;
};

// Puts the row's thread count beside its times: by default our pool's (the caller included); a peer's row
// passes the peer library's own.
inline void reportThreads(benchmark::State& s, int threads = rt::parallelThreadCount()) {
    s.counters["thread_count"] = threads;
}

} // namespace bench
