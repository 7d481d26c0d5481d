/*
 * Worker threads share one locked queue and run its jobs in the order of posting, until shutdown
 * sets the stop flag and the queue has drained.
 */
#include "server/bounded_job_queue.h"

namespace mossbrick {

BoundedJobQueue::BoundedJobQueue(std::size_t workers, std::size_t maxQueued)
    : maxQueued_(maxQueued == 0 ? 1 : maxQueued) {
    for (std::size_t i = 0; i < (workers == 0 ? 1 : workers); ++i)
        threads_.emplace_back([this] { work(); });
}

BoundedJobQueue::~BoundedJobQueue() {
    shutdown();
}

bool BoundedJobQueue::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || jobs_.size() >= maxQueued_) return false;
        jobs_.push_back(std::move(job));
    }
    jobReady_.notify_one();
    return true;
}

void BoundedJobQueue::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    jobReady_.notify_all();
    for (std::thread& thread : threads_) {
        // A joined thread is no longer joinable, so the destructor can follow an explicit
        // shutdown.
        if (thread.joinable()) thread.join();
    }
}

void BoundedJobQueue::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            jobReady_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
            // Empty after the wait means stopping; with jobs left, a stopping worker carries on.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so other workers and post() go on meanwhile.
        job();
    }
}

}  // namespace mossbrick
