#pragma once

#include <sched.h>

namespace testing_cpus {

// While it lives, the calling thread may run on the first CPU of its mask alone.
class OneCpu {
public:
    OneCpu() {
        ok_ = sched_getaffinity(0, sizeof saved_, &saved_) == 0;
        int first = 0;
        while (ok_ && !CPU_ISSET(first, &saved_))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        ok_ = ok_ && sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneCpu() { sched_setaffinity(0, sizeof saved_, &saved_); }
    OneCpu(const OneCpu&) = delete;
    OneCpu& operator=(const OneCpu&) = delete;

    bool pinned() const { return ok_; }
    const cpu_set_t& saved() const { return saved_; }

private:
    cpu_set_t saved_;
    bool ok_ = false;
};

} // namespace testing_cpus
