#pragma once

#include <cstdio>
#include <cstdlib>

// A benchmark whose setup gesture or wait failed would time nothing, so it stops at once.
inline void require(bool done, const char* what) {
    if (done) return;
    std::fprintf(stderr, "benchmark setup failed: %s\n", what);
    std::abort();
}
