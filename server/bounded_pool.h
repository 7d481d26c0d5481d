#pragma once
// The HTTP server's workers: a fixed number of threads and a bounded queue of
// accepted connections. When the queue is full, enqueue waits, so the
// listener stops accepting and further clients wait in the kernel's backlog
// instead of piling up in memory.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace mossbrick {

class BoundedPool final : public httplib::TaskQueue {
  public:
    BoundedPool(std::size_t workers, std::size_t maxQueued);
    ~BoundedPool() override;

    void enqueue(std::function<void()> job) override;
    // Runs what is queued, then joins the workers.
    void shutdown() override;

  private:
    void work();

    std::size_t maxQueued_;
    std::mutex mutex_;
    std::condition_variable jobReady_;
    std::condition_variable slotFree_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace mossbrick
