// Work split over threads: every share runs once, whatever the count, and a share that throws
// lets the others finish before its exception reaches the caller.
#include <Services/WorkerThreads.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

TEST(WorkerThreads, EveryShareRunsOnceAndTheFirstFailureComesBack)
{
    EXPECT_GE(WorkerThreads(8), 1u);
    EXPECT_LE(WorkerThreads(8), 8u);
    EXPECT_EQ(WorkerThreads(0), 1u);
    for (const std::size_t threads : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{8}})
    {
        std::vector<std::atomic<int>> runs(threads);
        RunOnThreads(threads, [&](std::size_t t) { ++runs[t]; });
        for (std::size_t t = 0; t < threads; ++t)
            EXPECT_EQ(runs[t].load(), 1) << threads << " threads, share " << t;
    }
    std::atomic<int> finished{0};
    EXPECT_THROW(RunOnThreads(4,
                              [&](std::size_t t) {
                                  if (t == 2)
                                      throw std::runtime_error("share 2");
                                  ++finished;
                              }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 3);
}
