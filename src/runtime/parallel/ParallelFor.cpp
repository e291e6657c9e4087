/*
 * Shares an integer range among a lasting set of threads. The caller publishes one job under a
 * mutex, wakes the workers and then takes chunks alongside them from an atomic counter until the
 * range runs out. It returns once no worker is still inside the job, so the band function need
 * only live as long as the call. One job runs at a time; a caller that finds the pool taken does
 * its whole range itself.
 */
#include "runtime/parallel/ParallelFor.h"

#include "runtime/parallel/CpuBudget.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace rt {
namespace {

// Set while this thread runs chunks. A nested parallelFor must not reach run(), where the
// submitting thread would try to lock submit_ while already owning it.
thread_local bool tInsideBand = false;

class Pool {
public:
    Pool() {
        // Sized from the CPUs this process may use, so a pinned or quota-limited run does not time-slice.
        const int workers = std::min(usableCpuCount(), 64) - 1;
        // The caller is the remaining thread: 8 usable CPUs give 7 workers, and a single CPU gives
        // none.
        for (int i = 0; i < workers; ++i)
            threads_.emplace_back([this] { workerLoop(); });
    }

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_)
            t.join();
    }

    int threadCount() const { return static_cast<int>(threads_.size()) + 1; }

    // False when the pool is busy with another caller's work.
    bool run(int begin, int end, int chunk, const std::function<void(int, int)>& band) {
        std::unique_lock submit(submit_, std::try_to_lock);
        if (!submit.owns_lock()) return false;
        {
            std::lock_guard lock(mutex_);
            band_ = &band;
            next_.store(begin, std::memory_order_relaxed);
            end_ = end;
            chunk_ = chunk;
            error_ = nullptr;
            ++job_;
        }
        wake_.notify_all();
        runChunks(band);
        std::unique_lock lock(mutex_);
        // Cleared before the wait releases the mutex, so a worker that wakes late cannot join.
        // Those already in are counted in busy_, and they may still be using band, end_ and
        // chunk_.
        band_ = nullptr;
        done_.wait(lock, [this] { return busy_ == 0; });
        if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
        return true;
    }

private:
    void runChunks(const std::function<void(int, int)>& band) {
        tInsideBand = true;
        for (;;) {
            // The atomic add alone gives each chunk to one thread, so relaxed order is enough;
            // mutex_ orders the job's fields and the bands' results.
            const int first = next_.fetch_add(chunk_, std::memory_order_relaxed);
            if (first >= end_) break;
            try {
                band(first, std::min(end_, first + chunk_));
            } catch (...) {
                std::lock_guard lock(mutex_);
                if (!error_) error_ = std::current_exception();
                // Leaves nothing more to claim; bands already started on other threads still
                // finish.
                next_.store(end_, std::memory_order_relaxed);
            }
        }
        tInsideBand = false;
    }

    void workerLoop() {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            // seen keeps a worker from rejoining a job it has finished, and a null band_ keeps it
            // out of one that is closing.
            wake_.wait(lock, [&] { return stop_ || (job_ != seen && band_ != nullptr); });
            if (stop_) return;
            seen = job_;
            const auto* band = band_;
            ++busy_;
            lock.unlock();
            runChunks(*band);
            lock.lock();
            if (--busy_ == 0) done_.notify_all();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex submit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int, int)>* band_ = nullptr;
    std::atomic<int> next_{0};
    int end_ = 0;
    int chunk_ = 1;
    int busy_ = 0;
    std::uint64_t job_ = 0;
    bool stop_ = false;
    std::exception_ptr error_;
};

std::unique_ptr<Pool>& poolSlot() {
    static std::unique_ptr<Pool> instance;
    return instance;
}

Pool& pool() {
    std::unique_ptr<Pool>& slot = poolSlot();
    if (!slot) slot = std::make_unique<Pool>();
    return *slot;
}

} // namespace

int parallelThreadCount() {
    return pool().threadCount();
}

void resizeParallelPool() {
    // The old workers are joined first, so the new ones start under the caller's mask alone.
    poolSlot().reset();
    pool();
}

void parallelFor(int begin, int end, const std::function<void(int, int)>& band, int minBand) {
    if (end <= begin) return;
    const int n = end - begin;
    minBand = std::max(1, minBand);
    Pool& workers = pool();
    if (tInsideBand || n <= minBand || workers.threadCount() == 1) {
        band(begin, end);
        return;
    }
    // A few bands per thread balance uneven rows without much scheduling cost.
    const int target = workers.threadCount() * 4;
    // Rounded up: 1000 rows on 8 threads aim at 32 bands, so a chunk is 32 rows unless minBand is
    // larger.
    const int chunk = std::max(minBand, (n + target - 1) / target);
    if (!workers.run(begin, end, chunk, band)) band(begin, end);
}

} // namespace rt
