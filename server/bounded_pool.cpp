/*
 * Runs queued jobs on a fixed set of threads; enqueue blocks while the queue is full, and
 * shutdown, also called by the destructor, lets the workers empty the queue before joining them.
 */
#include "server/bounded_pool.h"

namespace mossbrick {

// Zero counts as one: without workers nothing would run, and a limit of 0 would leave enqueue
// waiting.
BoundedPool::BoundedPool(std::size_t workers, std::size_t maxQueued)
    : maxQueued_(maxQueued == 0 ? 1 : maxQueued) {
    for (std::size_t i = 0; i < (workers == 0 ? 1 : workers); ++i)
        threads_.emplace_back([this] { work(); });
}

BoundedPool::~BoundedPool() {
    shutdown();
}

void BoundedPool::enqueue(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    slotFree_.wait(lock, [&] { return jobs_.size() < maxQueued_ || stopping_; });
    jobs_.push_back(std::move(job));
    jobReady_.notify_one();
}

void BoundedPool::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    jobReady_.notify_all();
    slotFree_.notify_all();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

void BoundedPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            jobReady_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
            // Tests the queue, not stopping_, so jobs left at shutdown still run.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        slotFree_.notify_one();
        job();
    }
}

}  // namespace mossbrick
