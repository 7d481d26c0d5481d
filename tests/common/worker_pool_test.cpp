#include "common/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace mossbrick {
namespace {

// Every step runs exactly once and has finished when forEach returns,
// whatever the threads and the steps' count; the pool survives loop after
// loop (it sleeps between them).
TEST(WorkerPool, EachStepRunsOnceAndAllAreDoneOnReturn) {
    for (int threads : {0, 1, 3}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        for (int count : {0, 1, 2, 57, 1000}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, " << count << " steps");
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            pool.forEach(count, [&](int i) { runs[static_cast<std::size_t>(i)]++; });
            for (const auto& r : runs) ASSERT_EQ(r.load(), 1);
        }
    }
}

TEST(WorkerPool, StepsShareTheThreads) {
    WorkerPool pool(2);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    std::atomic<int> waiting{0};
    // Each of the three first steps waits until all three have begun: only
    // three threads at once can get past that.
    pool.forEach(3, [&](int) {
        {
            std::lock_guard lock(mutex);
            seen.insert(std::this_thread::get_id());
        }
        ++waiting;
        while (waiting.load() < 3) std::this_thread::yield();
    });
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen.count(std::this_thread::get_id())) << "the caller takes steps too";
}

}  // namespace
}  // namespace mossbrick
