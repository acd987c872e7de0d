#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/base/TaskThreadPool.h"

namespace tk::dsp {
namespace {

// Per worker, the tasks it ran in the order it ran them.
std::vector<std::vector<std::size_t>> runAndRecord(ITaskThreadPool& pool, std::size_t count) {
    const std::size_t slots = std::max<std::size_t>(pool.workerCount(), 1);
    std::vector<std::vector<std::size_t>> ran(slots);
    pool.runInParallel(count, [&](std::size_t t, std::size_t w) { ran[w].push_back(t); });
    return ran;
}

TEST(TaskThreadPool, TaskTRunsOnWorkerTModNInAscendingOrder) {
    for (std::size_t workers : {0u, 1u, 3u, 7u}) {
        TaskThreadPool pool(workers);
        ASSERT_EQ(pool.workerCount(), workers);
        for (std::size_t count : {0u, 1u, 5u, 128u}) {
            const auto ran = runAndRecord(pool, count);
            const std::size_t n = std::max<std::size_t>(workers, 1);
            for (std::size_t w = 0; w < n; ++w) {
                std::vector<std::size_t> expected;
                for (std::size_t t = w; t < count; t += n)
                    expected.push_back(t);
                EXPECT_EQ(ran[w], expected)
                    << workers << " workers, " << count << " tasks, worker " << w;
            }
        }
    }
}

TEST(TaskThreadPool, WorkersAreOwnThreadsStartedOnceAndReusedByEveryCall) {
    TaskThreadPool pool(4);
    std::set<std::thread::id> seen;
    for (int call = 0; call < 200; ++call) {
        std::vector<std::thread::id> ids(4);
        pool.runInParallel(
            4, [&](std::size_t t, std::size_t) { ids[t] = std::this_thread::get_id(); });
        seen.insert(ids.begin(), ids.end());
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.count(std::this_thread::get_id()), 0u);
}

// Workers watch for the next call for a while after a call and then sleep:
// calls that follow at once and calls that come after the workers fell asleep
// must both be served completely.
TEST(TaskThreadPool, CallsRightAfterEachOtherAndAfterAPauseRunAllTheirTasks) {
    TaskThreadPool pool(3);
    for (int call = 0; call < 40; ++call) {
        if (call % 10 == 9)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::vector<std::atomic<int>> ran(7);
        pool.runInParallel(ran.size(), [&](std::size_t t, std::size_t) { ran[t].fetch_add(1); });
        for (std::size_t t = 0; t < ran.size(); ++t)
            ASSERT_EQ(ran[t].load(), 1) << "call " << call << ", task " << t;
    }
}

TEST(TaskThreadPool, WithoutWorkersTheCallerRunsEveryTask) {
    TaskThreadPool pool(0);
    std::vector<std::thread::id> ids;
    pool.runInParallel(3, [&](std::size_t, std::size_t w) {
        EXPECT_EQ(w, 0u);
        ids.push_back(std::this_thread::get_id());
    });
    EXPECT_EQ(ids, std::vector<std::thread::id>(3, std::this_thread::get_id()));
}

TEST(TaskThreadPool, ATaskExceptionReachesTheCallerAfterAllWorkersFinishedAndThePoolStaysUsable) {
    TaskThreadPool pool(3);
    std::atomic<int> finished{0};
    EXPECT_THROW(pool.runInParallel(9,
                                    [&](std::size_t t, std::size_t) {
                                        if (t == 4)
                                            throw std::runtime_error("task failed");
                                        ++finished;
                                    }),
                 std::runtime_error);
    // Worker 1 stopped at task 4 and skipped 7; the others ran all of theirs.
    EXPECT_EQ(finished.load(), 7);

    std::atomic<int> ran{0};
    pool.runInParallel(9, [&](std::size_t, std::size_t) { ++ran; });
    EXPECT_EQ(ran.load(), 9);
}

TEST(TaskThreadPool, DefaultWorkerCountIsHardwareThreadsMinusOneAndAtLeastOne) {
    const unsigned hardware = std::thread::hardware_concurrency();
    EXPECT_EQ(TaskThreadPool::defaultWorkerCount(), hardware > 2 ? hardware - 1 : 1u);
    EXPECT_EQ(Factory().createTaskThreadPool()->workerCount(),
              TaskThreadPool::defaultWorkerCount());
}

} // namespace
} // namespace tk::dsp
