// The sound runner every processor, the trim overlay and its preview own:
// jobs in order, each `done` once on the message thread, stopAll() for a
// close that must not wait on a whole sound's reading, and a destruction
// that asks its work to stop and waits for its thread however long it is
// held, instead of killing it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <juce_events/juce_events.h>

#include "core/platform/WorkStopScope.h"
#include "plugin/platform/threads/BackgroundWorkAdapter.h"
#include "support/Patience.h"
#include "support/platform/Gate.h"
#include "support/plugin/ProcessorWithRoom.h"

namespace tk::qel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Longer than JUCE's pool gave its thread before killing it (500 ms).
constexpr auto kHeld = 1200ms;

class BackgroundWorkAdapterTest : public ::testing::Test {
protected:
    // A job that notes its work (on the runner's thread) and its done (with
    // the thread it ran on).
    void postNoted(const std::string& name, std::function<void()> before = {}) {
        runner->post(
            [this, name, before] {
                if (before)
                    before();
                const bool stopAsked = core::isWorkStopRequested();
                const std::lock_guard<std::mutex> hold(lock);
                works.push_back(name);
                if (stopAsked)
                    askedToStop.push_back(name);
            },
            [this, name] {
                dones.push_back(name);
                doneOffThisThread = doneOffThisThread || std::this_thread::get_id() != here;
            });
    }
    void runMessages(std::chrono::milliseconds span) {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(static_cast<int>(span.count()));
    }
    std::vector<std::string> worksSoFar() {
        const std::lock_guard<std::mutex> hold(lock);
        return works;
    }
    std::vector<std::string> askedToStopSoFar() {
        const std::lock_guard<std::mutex> hold(lock);
        return askedToStop;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    const std::thread::id here = std::this_thread::get_id();
    std::unique_ptr<BackgroundWorkAdapter> runner = std::make_unique<BackgroundWorkAdapter>();
    std::mutex lock;
    std::vector<std::string> works;       // under lock
    std::vector<std::string> askedToStop; // under lock: works that saw the stop asked
    std::vector<std::string> dones;
    bool doneOffThisThread = false;
};

TEST_F(BackgroundWorkAdapterTest, DonesArriveThroughTheMessageLoopInOrderAfterTheirWork) {
    for (const char* name : {"a", "b", "c"})
        postNoted(name);
    EXPECT_TRUE(runner->isBusy());

    ASSERT_TRUE(test::runUntil([&] { return !runner->isBusy(); }));

    EXPECT_EQ(worksSoFar(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(dones, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(doneOffThisThread);
}

// The running work and those not yet started see the stop asked; each done
// runs once, here, in order, the held thread waited for.
TEST_F(BackgroundWorkAdapterTest, StopAllAsksEveryWorkLeftToStopAndRunsEachDoneOnceHere) {
    test::Gate gate;
    postNoted("worked before"); // its done is already posted when stopAll begins
    postNoted("held", [&] { gate.pass(); });
    postNoted("not started");
    gate.awaitArrival(); // the first job's end was posted before this one began
    gate.openAfter(300ms);

    const auto began = Clock::now();
    runner->stopAll();

    EXPECT_GE(Clock::now() - began, 250ms) << "it waited for the held work";
    EXPECT_EQ(worksSoFar(), (std::vector<std::string>{"worked before", "held", "not started"}));
    EXPECT_EQ(askedToStopSoFar(), (std::vector<std::string>{"held", "not started"}));
    EXPECT_EQ(dones, (std::vector<std::string>{"worked before", "held", "not started"}));
    EXPECT_FALSE(doneOffThisThread);
    EXPECT_FALSE(runner->isBusy());
    runMessages(200ms);
    EXPECT_EQ(dones.size(), 3u) << "no done runs again from the message loop";
}

TEST_F(BackgroundWorkAdapterTest, StopAllAlsoEndsWhatADonePostsMeanwhileAndLater) {
    runner->post([] {},
                 [this] {
                     dones.push_back("first");
                     postNoted("posted by the first");
                 });

    runner->stopAll();

    EXPECT_EQ(dones, (std::vector<std::string>{"first", "posted by the first"}));
    EXPECT_EQ(askedToStopSoFar(), std::vector<std::string>{"posted by the first"});
    postNoted("posted after");
    ASSERT_TRUE(test::runUntil([&] { return !runner->isBusy(); }));
    EXPECT_EQ(askedToStopSoFar(),
              (std::vector<std::string>{"posted by the first", "posted after"}));
    EXPECT_FALSE(runner->isBusy());
    runMessages(100ms);
    EXPECT_EQ(dones.size(), 3u);
}

TEST_F(BackgroundWorkAdapterTest, StopAllWithNothingPostedReturnsAtOnce) {
    runner->stopAll();
    EXPECT_FALSE(runner->isBusy());
}

// A work that throws ends its own job only: its done still runs, and so do
// the later jobs, whether the dones come through the loop or stopAll.
TEST_F(BackgroundWorkAdapterTest, AnExceptionInAWorkEndsOnlyThatJob) {
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "stopAll" : "message loop");
        works.clear();
        dones.clear();
        postNoted("throws", [] { throw std::runtime_error("unreadable"); });
        postNoted("throws no exception type", [] { throw 42; });
        postNoted("after");

        if (finish)
            runner->stopAll();
        else
            ASSERT_TRUE(test::runUntil([&] { return !runner->isBusy(); }));

        EXPECT_EQ(worksSoFar(), std::vector<std::string>{"after"});
        EXPECT_EQ(dones, (std::vector<std::string>{"throws", "throws no exception type", "after"}));
    }
}

TEST_F(BackgroundWorkAdapterTest, DestructionWaitsForTheRunningWorkDropsTheRestAndRunsNoDone) {
    test::Gate gate;
    postNoted("held", [&] { gate.pass(); });
    postNoted("not started");
    gate.awaitArrival();
    gate.openAfter(kHeld);

    const auto began = Clock::now();
    runner.reset();

    EXPECT_GE(Clock::now() - began, kHeld - 100ms);
    EXPECT_TRUE(gate.isOpen());
    EXPECT_EQ(worksSoFar(), std::vector<std::string>{"held"});
    runMessages(200ms);
    EXPECT_TRUE(dones.empty());
}

// A work that reads until it is asked to stop, as the sound readers do
// between blocks, ends with the destruction; only the flag of its own runner
// stops it.
TEST_F(BackgroundWorkAdapterTest, DestructionAsksTheRunningWorkToStop) {
    BackgroundWorkAdapter other;
    std::atomic<bool> started{false};
    std::atomic<bool> otherStopped{false};
    const auto readUntilStopped = [](std::atomic<bool>& begun, std::atomic<bool>* stopped) {
        begun = true;
        // Bounded, so that a fault fails the test instead of hanging it.
        test::waitUntil([] { return core::isWorkStopRequested(); });
        if (stopped != nullptr)
            *stopped = core::isWorkStopRequested();
    };
    std::atomic<bool> otherStarted{false};
    other.post([&] { readUntilStopped(otherStarted, &otherStopped); }, [] {});
    postNoted("reads until stopped", [&] { readUntilStopped(started, nullptr); });
    ASSERT_TRUE(test::runUntil([&] { return started && otherStarted; }));

    runner.reset();

    EXPECT_EQ(askedToStopSoFar(), std::vector<std::string>{"reads until stopped"});
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(otherStopped) << "another runner's work goes on";
    other.stopAll();
    EXPECT_TRUE(otherStopped);
}

// The thread held after its work has returned, while it lets go of what the
// job captured, as a thread the machine keeps from running is: JUCE's pool
// killed it after half a second, which aborted the process.
TEST_F(BackgroundWorkAdapterTest, DestructionWaitsForAThreadHeldAfterItsWork) {
    test::Gate gate;
    std::atomic<bool> worked{false};
    runner->post([token = gate.passedOnRelease(), &worked] { worked = true; }, [] {});
    gate.awaitArrival();
    ASSERT_TRUE(worked);
    gate.openAfter(kHeld);

    const auto began = Clock::now();
    runner.reset();

    EXPECT_GE(Clock::now() - began, kHeld - 100ms);
    EXPECT_TRUE(gate.isOpen());
}

} // namespace
} // namespace tk::qel
