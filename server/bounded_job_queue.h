#pragma once
// Threads that do the score server's slow work (storing an upload, reading
// the lists) away from the threads that read and write the sockets. The
// queue is bounded: when it is full, post() refuses at once, so the caller
// can answer "busy" instead of holding a socket thread.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mossbrick {

class BoundedJobQueue {
  public:
    BoundedJobQueue(std::size_t workers, std::size_t maxQueued);
    ~BoundedJobQueue();
    BoundedJobQueue(const BoundedJobQueue&) = delete;
    BoundedJobQueue& operator=(const BoundedJobQueue&) = delete;

    // Queues the job; false (and the job dropped) when the queue is full.
    bool post(std::function<void()> job);
    // Runs what is queued, then joins the workers.
    void shutdown();

  private:
    void work();

    std::size_t maxQueued_;
    std::mutex mutex_;
    std::condition_variable jobReady_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace mossbrick
