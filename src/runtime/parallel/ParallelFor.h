#pragma once

#include <functional>

namespace rt {

// Splits [begin, end) into bands run on one persistent pool of worker threads plus the caller, and returns
// when all bands are done. `band(first, last)` gets a half-open range. Calls made from inside a band, or
// while another thread is using the pool, run on the calling thread. The first exception is rethrown.
void parallelFor(int begin, int end, const std::function<void(int, int)>& band, int minBand = 1);

// Threads that take part in a parallelFor, the caller included.
int parallelThreadCount();

// Builds the pool again from the CPUs the calling thread may use now (after its affinity changed). Only
// while no parallelFor runs.
void resizeParallelPool();

} // namespace rt
