/*
 * Checks how ClockAdapter hands each timer period to its listeners, mostly by calling its timer
 * callback directly so that a test decides when a tick happens. CountingListener counts its ticks
 * and then runs an optional callback, through which the tests add, remove or delete listeners, or
 * destroy the clock, while a tick is still being delivered. The tests at the end run the JUCE
 * message loop instead, to see real timer ticks arrive on the message thread and to see a
 * ClockGate hold its clocks still until it is opened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <juce_events/juce_events.h>

#include "plugin/platform/ClockAdapter.h"
#include "plugin/platform/ClockGate.h"

namespace tk::qel {
namespace {

struct CountingListener : core::IClock::Listener {
    int ticks = 0;
    std::function<void()> onTick;

    void tick() override {
        // Counted before the callback, because the callback may delete this listener and no member
        // may be touched after that.
        ++ticks;
        if (onTick)
            onTick();
    }
};

// The tests deliver ticks themselves: the timer fires only while a message
// loop runs, which only the last test does.
void tickOnce(ClockAdapter& clock) {
    clock.timerCallback();
}

class ClockAdapterTest : public ::testing::Test {
    // Built before the test body and destroyed after it, so JUCE outlives every clock a test
    // makes.
    const juce::ScopedJuceInitialiser_GUI juce;
};

TEST_F(ClockAdapterTest, TicksEveryRegisteredListenerOncePerPeriod) {
    ClockAdapter clock;
    CountingListener first;
    CountingListener second;
    clock.addListener(&first);
    clock.addListener(&second);
    // A null listener must be ignored: the ticks below would otherwise call through it.
    clock.addListener(nullptr);

    tickOnce(clock);
    tickOnce(clock);

    EXPECT_EQ(first.ticks, 2);
    EXPECT_EQ(second.ticks, 2);
}

TEST_F(ClockAdapterTest, RegisteringTwiceAndRemovingOnceLeavesTheListenerUnregistered) {
    ClockAdapter clock;
    CountingListener listener;
    clock.addListener(&listener);
    clock.addListener(&listener);
    tickOnce(clock);
    EXPECT_EQ(listener.ticks, 1);

    clock.removeListener(&listener);
    clock.removeListener(&listener);
    tickOnce(clock);

    EXPECT_EQ(listener.ticks, 1);
}

TEST_F(ClockAdapterTest, AListenerRemovedDuringATickIsSkippedInThatTick) {
    ClockAdapter clock;
    // The set calls in address order: listeners[0] before listeners[1].
    CountingListener listeners[2];
    // Removes a listener whose turn in this tick is still to come. Walking a plain copy of the set
    // would still call it and give 1 instead of 0.
    listeners[0].onTick = [&] { clock.removeListener(&listeners[1]); };
    clock.addListener(&listeners[0]);
    clock.addListener(&listeners[1]);

    tickOnce(clock);

    EXPECT_EQ(listeners[0].ticks, 1);
    EXPECT_EQ(listeners[1].ticks, 0);
}

TEST_F(ClockAdapterTest, AListenerAddedDuringATickHearsTheNextOne) {
    ClockAdapter clock;
    CountingListener listeners[2];
    // The added listener has the lower address, so it sorts before the one now running. On the
    // second tick this adds it again, which must change nothing.
    listeners[1].onTick = [&] { clock.addListener(&listeners[0]); };
    clock.addListener(&listeners[1]);

    tickOnce(clock);
    EXPECT_EQ(listeners[0].ticks, 0);
    tickOnce(clock);

    EXPECT_EQ(listeners[0].ticks, 1);
    EXPECT_EQ(listeners[1].ticks, 2);
}

TEST_F(ClockAdapterTest, AListenerMayRemoveAndDestroyItselfInsideItsTick) {
    ClockAdapter clock;
    CountingListener survivor;
    auto* leaving = new CountingListener;
    leaving->onTick = [&clock, leaving] {
        // Unregistered before the delete, or the clock would keep a dangling pointer for the
        // second tick.
        clock.removeListener(leaving);
        delete leaving;
    };
    clock.addListener(leaving);
    clock.addListener(&survivor);

    tickOnce(clock);
    tickOnce(clock);

    EXPECT_EQ(survivor.ticks, 2);
}

TEST_F(ClockAdapterTest, ATickThatDestroysTheClockEndsThere) {
    auto clock = std::make_unique<ClockAdapter>();
    CountingListener listeners[2];
    // Destroys the clock inside its own callback, which must then return without touching its
    // members or the second listener.
    listeners[0].onTick = [&] { clock.reset(); };
    clock->addListener(&listeners[0]);
    clock->addListener(&listeners[1]);

    tickOnce(*clock);

    EXPECT_EQ(clock, nullptr);
    EXPECT_EQ(listeners[0].ticks, 1);
    EXPECT_EQ(listeners[1].ticks, 0);
}

TEST_F(ClockAdapterTest, TicksOnTheMessageThreadWhileTheMessageLoopRuns) {
    ClockAdapter clock;
    CountingListener listener;
    bool onMessageThread = true;
    listener.onTick = [&] {
        // One tick on another thread turns this false for good.
        onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
    };
    clock.addListener(&listener);

    juce::MessageManager::getInstance()->runDispatchLoopUntil(400);

    EXPECT_GE(listener.ticks, 5) << "a 16 ms clock ticks many times in 400 ms";
    EXPECT_TRUE(onMessageThread);
}

// An object built on a thread of the host's must not be ticked half-built:
// its clocks stay still until the gate opens, then tick; a clock made after
// that ticks at once, and one destroyed before is simply forgotten.
TEST_F(ClockAdapterTest, ClocksMadeThroughAGateTickOnlyOnceItIsOpen) {
    ClockGate gate;
    auto held = gate.makeClock();
    auto dropped = gate.makeClock();
    CountingListener heldListener;
    held->addListener(&heldListener);
    // Destroyed while the gate is shut, so open() must not reach for it.
    dropped.reset();

    // Long enough for about nine 16 ms ticks, so a count of zero means the clock was really held.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(150);
    EXPECT_EQ(heldListener.ticks, 0);

    gate.open();
    auto later = gate.makeClock();
    CountingListener laterListener;
    later->addListener(&laterListener);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    EXPECT_GE(heldListener.ticks, 3);
    EXPECT_GE(laterListener.ticks, 3);
}

} // namespace
} // namespace tk::qel
