/*
 * Checks a queue that takes closures from other threads and runs them when runPending is called.
 * One test drains the queue while four threads are still posting and compares what each thread's
 * tasks wrote; the other mixes throwing tasks with plain ones and compares the log and the
 * returned counts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/util/Log.h"
#include "platform/GameThreadQueue.h"

namespace {

TEST(GameThreadQueueTest, PostsFromManyThreadsRunOnceEachInTheOrderEachThreadPosted) {
    constexpr int kThreads = 4, kEach = 2500;
    platform::GameThreadQueue queue;
    // Each task appends only to its own thread's list, and the main thread runs them all, so the
    // lists need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&queue, &seen, t] {
            for (int i = 0; i < kEach; ++i) queue.post([&seen, t, i] { seen[size_t(t)].push_back(i); });
        });
    size_t ran = 0;
    while (ran < size_t(kThreads * kEach)) ran += queue.runPending();
    for (auto& poster : posters) poster.join();
    EXPECT_EQ(queue.runPending(), 0u);
    for (const auto& one : seen) {
        ASSERT_EQ(int(one.size()), kEach);
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(one[size_t(i)], i);
    }
}

TEST(GameThreadQueueTest, AFailingTaskIsLoggedInOneLineAndTheRestStillRun) {
    engine::LogCapture log;
    platform::GameThreadQueue queue("ads event");
    std::vector<int> ran;
    queue.post([&] { ran.push_back(1); });
    queue.post([] { throw std::runtime_error("handler broke"); });
    queue.post([] { throw 7; });
    queue.post([&] { ran.push_back(2); });
    queue.post([&] { queue.post([&] { ran.push_back(3); }); });  // waits for the next frame
    // Counts the two throwing tasks and the outer one, but not the task posted during the run.
    EXPECT_EQ(queue.runPending(), 5u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ads event failed: handler broke", "ads event failed: unknown failure"}));
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
