#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <pthread.h>

#include "plugin/platform/threads/WorkerThreadAdapter.h"
#include "support/Patience.h"
#include "support/platform/Gate.h"

namespace tk::qel {
namespace {

using namespace std::chrono_literals;

constexpr int renderTimeoutMs = 5000;

using test::waitUntil;

// A job that runs until its own cancel flag is set, as a render does.
struct CancellableJob {
    std::atomic<bool> started{false};
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};

    std::function<void()> function() {
        return [this] {
            started = true;
            while (!cancel)
                std::this_thread::sleep_for(1ms);
            finished = true;
        };
    }
};

TEST(WorkerThreadAdapter, IsBusyFromTheStartOfARunUntilTheJobReturns) {
    WorkerThreadAdapter worker("QEL binaural render", renderTimeoutMs);
    EXPECT_FALSE(worker.isBusy());
    CancellableJob job;

    worker.run(job.function());
    EXPECT_TRUE(worker.isBusy());
    ASSERT_TRUE(waitUntil([&] { return job.started.load(); }));
    EXPECT_TRUE(worker.isBusy());

    job.cancel = true;
    EXPECT_TRUE(waitUntil([&] { return !worker.isBusy(); }));
    EXPECT_TRUE(job.finished);
}

TEST(WorkerThreadAdapter, RunsTheJobOnAThreadOfItsName) {
    WorkerThreadAdapter worker("QEL binaural render", renderTimeoutMs);
    std::string name;
    bool onOtherThread = false;
    const auto caller = std::this_thread::get_id();

    worker.run([&] {
        char buffer[16] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        name = buffer;
        onOtherThread = std::this_thread::get_id() != caller;
    });

    ASSERT_TRUE(waitUntil([&] { return !worker.isBusy(); }));
    EXPECT_EQ(name, "QEL binaural re") << "the system keeps 15 bytes";
    EXPECT_TRUE(onOtherThread);
}

TEST(WorkerThreadAdapter, AnEmptyJobEndsTheThreadAtOnce) {
    WorkerThreadAdapter worker("worker", renderTimeoutMs);
    worker.run(std::function<void()>());
    EXPECT_TRUE(waitUntil([&] { return !worker.isBusy(); }));
}

TEST(WorkerThreadAdapter, DestructionWaitsForARunningJobWhateverTheTimeOut) {
    CancellableJob job;
    auto worker = std::make_unique<WorkerThreadAdapter>("worker", 10);
    worker->run(job.function());
    ASSERT_TRUE(waitUntil([&] { return job.started.load(); }));
    std::thread canceller([&] {
        std::this_thread::sleep_for(200ms);
        job.cancel = true;
    });

    worker.reset();

    EXPECT_TRUE(job.finished) << "the job ran to its end; the thread was not killed";
    canceller.join();
}

// What a thread runs at its very end, after its job, once it was first
// touched on it: thread-local objects' destructors are the plug-in's code.
struct WorkerThreadEnd {
    test::Gate* gate = nullptr;
    std::atomic<bool>* ended = nullptr;
    ~WorkerThreadEnd() {
        if (gate != nullptr) {
            gate->pass();
            *ended = true;
        }
    }
};
thread_local WorkerThreadEnd workerThreadEnd;

// A thread left to end on its own may still run the plug-in's code once its
// owner is gone, and the host may unload that code then: destruction waits
// for the thread itself, not only for its job, however long it is held.
TEST(WorkerThreadAdapter, DestructionWaitsUntilTheThreadHasEndedNotJustItsJob) {
    test::Gate gate;
    std::atomic<bool> ended{false};
    auto worker = std::make_unique<WorkerThreadAdapter>("worker", 10);
    worker->run([&] {
        workerThreadEnd.gate = &gate;
        workerThreadEnd.ended = &ended;
    });
    gate.awaitArrival(); // the job has returned, the thread is ending
    gate.openAfter(1200ms);

    worker.reset();

    EXPECT_TRUE(ended) << "the thread still ran after its owner was gone";
}

TEST(WorkerThreadAdapter, StopWaitsAtMostTheTimeOutAndNeverKillsTheJob) {
    CancellableJob job;
    WorkerThreadAdapter worker("worker", 50);
    worker.run(job.function());
    ASSERT_TRUE(waitUntil([&] { return job.started.load(); }));

    worker.stop();

    EXPECT_TRUE(worker.isBusy()) << "the job still runs after the time-out";
    EXPECT_FALSE(job.finished);
    job.cancel = true;
    EXPECT_TRUE(waitUntil([&] { return !worker.isBusy(); }));
    EXPECT_TRUE(job.finished);
}

// With a time-out no wait could reach short of it, however loaded the
// machine: a stop that waited for it would last at least that long.
TEST(WorkerThreadAdapter, StopReturnsAtOnceWithoutARunningJob) {
    constexpr auto kTimeOut = std::chrono::milliseconds(test::kBackgroundPatience);
    WorkerThreadAdapter worker("worker", static_cast<int>(kTimeOut.count()));
    const auto start = std::chrono::steady_clock::now();
    worker.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kTimeOut);
}

TEST(WorkerThreadAdapter, ANewRunWaitsForTheRunningJobSoThatTwoNeverOverlap) {
    WorkerThreadAdapter worker("worker", 10);
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    CancellableJob first;
    std::atomic<bool> secondRan{false};
    auto counted = [&](std::function<void()> body) {
        return [&running, &mostAtOnce, body] {
            mostAtOnce = std::max(mostAtOnce.load(), ++running);
            body();
            --running;
        };
    };
    worker.run(counted(first.function()));
    ASSERT_TRUE(waitUntil([&] { return first.started.load(); }));
    std::thread canceller([&] {
        std::this_thread::sleep_for(200ms);
        first.cancel = true;
    });

    worker.run(counted([&] { secondRan = true; }));

    EXPECT_TRUE(first.finished);
    ASSERT_TRUE(waitUntil([&] { return !worker.isBusy(); }));
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(mostAtOnce, 1);
    canceller.join();
}

TEST(WorkerThreadAdapter, AJobThatThrowsEndsWithoutTakingTheProcessDown) {
    WorkerThreadAdapter worker("worker", renderTimeoutMs);
    worker.run([] { throw std::runtime_error("render failed"); });
    ASSERT_TRUE(waitUntil([&] { return !worker.isBusy(); }));

    std::atomic<bool> ran{false};
    worker.run([&] { ran = true; });
    EXPECT_TRUE(waitUntil([&] { return ran.load(); }));
}

} // namespace
} // namespace tk::qel
