#pragma once
// Threads that share out a loop of independent steps with the calling
// thread, which waits until every step is done. Made for work inside one
// frame (the metaball tiles): the threads start with the first loop and
// then sleep between loops. As many threads as the process may run on
// cores, less the caller's own, at most kMostThreads.
#include <functional>
#include <memory>

namespace mossbrick {

class WorkerPool {
  public:
    static constexpr int kMostThreads = 7;

    // threads < 0: as the cores allow.
    explicit WorkerPool(int threads = -1);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // step(i) for every i in [0, count), on the pool's threads and the
    // caller's; returns once all have returned. Steps must not throw.
    void forEach(int count, const std::function<void(int)>& step);

    // Threads besides the caller's.
    int threads() const;

    // The pool of the game's frame, made with the first use.
    static WorkerPool& shared();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The cores this process may run on (its affinity mask), at least 1.
int usableCores();

}  // namespace mossbrick
