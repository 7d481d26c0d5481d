/*
 * Runs a counted loop on sleeping threads plus the caller's. forEach publishes the loop under the
 * mutex and raises round; the threads see the new round, take step numbers from the shared atomic
 * next, and check out through busy. The caller works too, then waits until busy is 0. The pool
 * holds one loop at a time, so calls to forEach must not overlap or nest.
 */
#include "common/worker_pool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace mossbrick {

int usableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

struct WorkerPool::Impl {
    std::mutex mutex;
    std::condition_variable wake, done;
    std::vector<std::thread> threads;
    // The loop being shared out; `round` tells the threads a new one began.
    const std::function<void(int)>* step = nullptr;
    int count = 0;
    // Ends above count, since each thread stops on a number it cannot use: 3 steps and 3 workers
    // leave it at 6.
    std::atomic<int> next{0};
    int busy = 0;  // threads still inside the current loop
    unsigned round = 0;
    bool stopping = false;

    // Takes steps until none is left.
    void work() {
        for (int i; (i = next.fetch_add(1)) < count;) (*step)(i);
    }

    void run() {
        unsigned seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            // Comparing rounds lets a thread that was not yet waiting at the notify still find the
            // loop.
            wake.wait(lock, [&] { return stopping || round != seen; });
            if (stopping) return;
            seen = round;
            lock.unlock();
            work();
            lock.lock();
            if (--busy == 0) done.notify_one();
        }
    }
};

WorkerPool::WorkerPool(int threads) : impl_(std::make_unique<Impl>()) {
    // One core gives 0 threads, and forEach then runs in the caller; 16 cores give 7.
    if (threads < 0) threads = std::min(usableCores() - 1, kMostThreads);
    for (int t = 0; t < threads; ++t) impl_->threads.emplace_back([this] { impl_->run(); });
}

WorkerPool::~WorkerPool() {
    {
        // Set under the mutex, or a thread between its test and its sleep could miss the wake-up
        // and join would hang.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    for (std::thread& t : impl_->threads) t.join();
}

int WorkerPool::threads() const {
    return static_cast<int>(impl_->threads.size());
}

void WorkerPool::forEach(int count, const std::function<void(int)>& step) {
    Impl& p = *impl_;
    // Not worth waking anyone for a single step.
    if (p.threads.empty() || count <= 1) {
        for (int i = 0; i < count; ++i) step(i);
        return;
    }
    {
        std::lock_guard lock(p.mutex);
        p.step = &step;
        p.count = count;
        p.next = 0;
        p.busy = static_cast<int>(p.threads.size());
        ++p.round;
    }
    p.wake.notify_all();
    p.work();
    std::unique_lock lock(p.mutex);
    // Waits for the threads, not just the steps: one still in work() would read next and step
    // while the following call rewrites them.
    p.done.wait(lock, [&] { return p.busy == 0; });
    p.step = nullptr;
}

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool;
    return pool;
}

}  // namespace mossbrick
