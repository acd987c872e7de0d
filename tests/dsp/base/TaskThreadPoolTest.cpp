#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include "dsp/base/Factory.h"
#include "dsp/base/TaskThreadPool.h"
#include "support/Patience.h"

namespace tk::dsp {
namespace {

using namespace std::chrono_literals;

// Runs `count` tasks and checks each ran once with a worker index in range,
// and that no two tasks ran at once under the same index.
void runAndCheck(TaskThreadPool& pool, std::size_t count) {
    const std::size_t slots = std::max<std::size_t>(pool.workerCount(), 1);
    std::vector<std::atomic<int>> ran(count);
    std::vector<std::atomic<bool>> busy(slots);
    std::atomic<int> overlaps{0};
    std::atomic<int> outOfRange{0};
    pool.runInParallel(count, [&](std::size_t t, std::size_t w) {
        if (w >= slots) {
            ++outOfRange;
            return;
        }
        if (busy[w].exchange(true))
            ++overlaps;
        ran[t].fetch_add(1);
        busy[w].store(false);
    });
    EXPECT_EQ(outOfRange.load(), 0);
    EXPECT_EQ(overlaps.load(), 0) << "two tasks ran at once under one worker index";
    for (std::size_t t = 0; t < count; ++t)
        ASSERT_EQ(ran[t].load(), 1) << count << " tasks, task " << t;
}

TEST(TaskThreadPool, EveryTaskRunsOnceUnderAWorkerIndexThatNoOtherRunningTaskHas) {
    for (std::size_t workers : {0u, 1u, 3u, 7u}) {
        TaskThreadPool pool(workers);
        ASSERT_EQ(pool.workerCount(), workers);
        for (std::size_t count : {0u, 1u, 5u, 128u, 1000u})
            runAndCheck(pool, count);
    }
}

// Calls longer than the pool hands out at once run in parts; every task of
// every part runs once, the parts' seams included.
TEST(TaskThreadPool, ACallOfMoreTasksThanOnePartHoldsRunsEveryTaskOnce) {
    TaskThreadPool pool(3);
    for (std::size_t count : {65535u, 65536u, 140000u})
        runAndCheck(pool, count);
}

// Calls that follow at once and calls after the workers fell asleep must both
// be served completely.
TEST(TaskThreadPool, CallsRightAfterEachOtherAndAfterAPauseRunAllTheirTasks) {
    TaskThreadPool pool(3);
    for (int call = 0; call < 300; ++call) {
        if (call % 50 == 49)
            std::this_thread::sleep_for(20ms);
        runAndCheck(pool, static_cast<std::size_t>(1 + call % 9));
    }
}

// The fault of a pool that splits a call into one fixed share per worker: a
// worker held up stalls every task of its share. Here task 0 does not end
// until every other task has run, which only a pool that hands the other
// tasks to the free workers lets happen.
TEST(TaskThreadPool, AWorkerHeldUpInOneTaskLeavesTheOtherTasksToTheRest) {
    TaskThreadPool pool(3);
    constexpr std::size_t kCount = 30;
    std::atomic<std::size_t> others{0};
    std::atomic<bool> sawAllOthers{false};
    pool.runInParallel(kCount, [&](std::size_t t, std::size_t) {
        if (t != 0) {
            ++others;
            return;
        }
        sawAllOthers = tk::qel::test::waitUntil([&] { return others.load() == kCount - 1; });
    });
    EXPECT_TRUE(sawAllOthers.load());
}

// Each worker starts on its own run of consecutive tasks (worker w on task
// w · count / workers), so that work numbered the same way in every call
// finds the worker whose cache holds its state. Every task here waits until
// each worker has started one, so the first tasks are the ones the workers
// chose themselves, whichever woke first.
TEST(TaskThreadPool, EachWorkerStartsOnTheFirstTaskOfItsOwnShare) {
    constexpr std::size_t kWorkers = 3;
    constexpr std::size_t kCount = 12;
    TaskThreadPool pool(kWorkers);
    for (int call = 0; call < 3; ++call) {
        std::atomic<std::size_t> started{0};
        std::vector<std::atomic<std::size_t>> firstTask(kWorkers);
        for (auto& first : firstTask)
            first = kCount;
        pool.runInParallel(kCount, [&](std::size_t t, std::size_t w) {
            std::size_t none = kCount;
            if (firstTask[w].compare_exchange_strong(none, t))
                ++started;
            tk::qel::test::waitUntil([&] { return started.load() >= kWorkers; });
        });
        for (std::size_t w = 0; w < kWorkers; ++w)
            EXPECT_EQ(firstTask[w].load(), w * kCount / kWorkers)
                << "call " << call << ", worker " << w;
    }
}

TEST(TaskThreadPool, WorkersAreOwnThreadsStartedOnceAndReusedByEveryCall) {
    TaskThreadPool pool(4);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    for (int call = 0; call < 200; ++call)
        pool.runInParallel(16, [&](std::size_t, std::size_t) {
            const std::lock_guard lock(mutex);
            seen.insert(std::this_thread::get_id());
        });
    EXPECT_LE(seen.size(), 4u);
    EXPECT_GE(seen.size(), 1u);
    EXPECT_EQ(seen.count(std::this_thread::get_id()), 0u);
}

TEST(TaskThreadPool, WithoutWorkersTheCallerRunsEveryTaskInOrder) {
    TaskThreadPool pool(0);
    std::vector<std::size_t> order;
    std::vector<std::thread::id> ids;
    pool.runInParallel(3, [&](std::size_t t, std::size_t w) {
        EXPECT_EQ(w, 0u);
        ids.push_back(std::this_thread::get_id());
        order.push_back(t);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(ids, std::vector<std::thread::id>(3, std::this_thread::get_id()));
}

TEST(TaskThreadPool, ATaskExceptionReachesTheCallerAfterTheTakenTasksEndedAndThePoolStaysUsable) {
    for (std::size_t workers : {0u, 3u}) {
        TaskThreadPool pool(workers);
        std::vector<std::atomic<int>> ran(40);
        std::atomic<int> running{0};
        std::atomic<int> runningAfterReturn{-1};
        try {
            pool.runInParallel(ran.size(), [&](std::size_t t, std::size_t) {
                ++running;
                ran[t].fetch_add(1);
                if (t == 4) {
                    --running;
                    throw std::runtime_error("task 4 failed");
                }
                std::this_thread::sleep_for(100us);
                --running;
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            runningAfterReturn = running.load();
            EXPECT_EQ(std::string(e.what()), "task 4 failed");
        }
        EXPECT_EQ(runningAfterReturn.load(), 0) << "a task still ran when the call returned";
        for (std::size_t t = 0; t < ran.size(); ++t)
            EXPECT_LE(ran[t].load(), 1) << "task " << t;

        runAndCheck(pool, 9);
    }
}

#if defined(__linux__)
// A pool made on a thread of another policy (a host's real-time thread, here
// the batch policy that needs no privilege) still runs its tasks at the
// ordinary time-sharing policy.
TEST(TaskThreadPool, WorkersRunAtTheOrdinaryTimeSharingPolicyWhateverTheirCreatorRuns) {
    std::atomic<int> policy{-1};
    std::thread creator([&] {
        sched_param param{};
        ASSERT_EQ(pthread_setschedparam(pthread_self(), SCHED_BATCH, &param), 0);
        TaskThreadPool pool(2);
        pool.runInParallel(1, [&](std::size_t, std::size_t) { policy = sched_getscheduler(0); });
    });
    creator.join();
    EXPECT_EQ(policy.load(), SCHED_OTHER);
}
#endif

TEST(TaskThreadPool, DefaultWorkerCountIsHardwareThreadsMinusOneAndAtLeastOne) {
    const unsigned hardware = std::thread::hardware_concurrency();
    EXPECT_EQ(TaskThreadPool::defaultWorkerCount(), hardware > 2 ? hardware - 1 : 1u);
    EXPECT_EQ(Factory().createTaskThreadPool()->workerCount(),
              TaskThreadPool::defaultWorkerCount());
}

} // namespace
} // namespace tk::dsp
