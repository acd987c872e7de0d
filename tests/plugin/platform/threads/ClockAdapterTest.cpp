#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include <juce_events/juce_events.h>

#include "plugin/platform/threads/ClockAdapter.h"
#include "plugin/platform/threads/ClockDriver.h"
#include "plugin/platform/threads/ClockGate.h"
#include "support/plugin/MessageLoop.h"

namespace tk::qel {
namespace {

struct CountingListener : core::IClock::Listener {
    int ticks = 0;
    std::function<void()> onTick;

    void tick() override {
        ++ticks;
        if (onTick)
            onTick();
    }
};

// A listener whose need of ticks the test sets.
struct NeedingListener : CountingListener {
    bool need = false;
    bool needsTicks() const override { return need; }
};

// The tests deliver ticks themselves: the timer fires only while a message
// loop runs, which only the last tests do.
void tickOnce(ClockAdapter& clock) {
    clock.tick();
}

using test::runMessagesUntil;

class ClockAdapterTest : public ::testing::Test {
    const juce::ScopedJuceInitialiser_GUI juce;
};

TEST_F(ClockAdapterTest, TicksEveryRegisteredListenerOncePerPeriod) {
    ClockAdapter clock;
    CountingListener first;
    CountingListener second;
    clock.addListener(&first);
    clock.addListener(&second);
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
        onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
    };
    clock.addListener(&listener);

    EXPECT_TRUE(runMessagesUntil([&] { return listener.ticks >= 5; }))
        << "the clock ticks again and again, with nothing but the loop running";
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
    dropped.reset();

    juce::MessageManager::getInstance()->runDispatchLoopUntil(150);
    EXPECT_EQ(heldListener.ticks, 0);

    gate.open();
    auto later = gate.makeClock();
    CountingListener laterListener;
    later->addListener(&laterListener);
    EXPECT_TRUE(runMessagesUntil([&] { return heldListener.ticks >= 3; }));
    EXPECT_TRUE(runMessagesUntil([&] { return laterListener.ticks >= 3; }));
}

// A clock whose listeners need no ticks sleeps (the process's one timer
// stops) and ticks again for each reason a listener may have: woken, joined
// by a listener that needs ticks, or found in need by a display frame. Once
// the need is gone it sleeps again.
TEST_F(ClockAdapterTest, ASleepingClockTicksAgainOnEachEventThatNeedsIt) {
    const juce::SharedResourcePointer<ClockDriver> driver;
    struct Case {
        const char* what;
        std::function<void(ClockAdapter&, NeedingListener&, NeedingListener&)> event;
    };
    const Case cases[] = {
        {"woken", [](ClockAdapter& clock, NeedingListener&, NeedingListener&) { clock.wake(); }},
        {"a listener in need registers",
         [](ClockAdapter& clock, NeedingListener&, NeedingListener& other) {
             other.need = true;
             clock.addListener(&other);
         }},
        {"a display frame finds a listener in need",
         [&driver](ClockAdapter&, NeedingListener& listener, NeedingListener&) {
             listener.need = true;
             driver->wakeThoseInNeed();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClockAdapter clock;
        NeedingListener listener;
        NeedingListener other;
        clock.addListener(&listener);
        ASSERT_FALSE(clock.isAwake());
        driver->wakeThoseInNeed();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        EXPECT_EQ(listener.ticks, 0) << "asleep, nothing ticks";
        EXPECT_FALSE(driver->isTicking()) << "and the timer stands still";

        c.event(clock, listener, other);
        EXPECT_TRUE(runMessagesUntil([&] { return listener.ticks > 0; }));
        listener.need = false;
        other.need = false;
        EXPECT_TRUE(runMessagesUntil([&] { return !driver->isTicking(); })) << "asleep again";
        EXPECT_FALSE(clock.isAwake());
        clock.removeListener(&other);
    }
}

// wake() during a tick asks for one more, even when no listener needs it.
TEST_F(ClockAdapterTest, AWakeDuringATickGivesOneMoreTick) {
    ClockAdapter clock;
    NeedingListener listener;
    bool wokeOnce = false;
    listener.onTick = [&] {
        if (!std::exchange(wokeOnce, true))
            clock.wake();
    };
    clock.addListener(&listener);
    clock.wake();
    EXPECT_TRUE(runMessagesUntil([&] { return listener.ticks == 2 && !clock.isAwake(); }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(listener.ticks, 2);
}

// A following clock ticks while another clock of its gate is awake, and
// wakes with it; a clock of another gate does not move it.
TEST_F(ClockAdapterTest, AFollowingClockTicksWhileAnotherClockOfItsGateIsAwake) {
    ClockGate gate;
    ClockGate otherGate;
    auto leading = gate.makeClock();
    auto following = gate.makeFollowingClock();
    auto elsewhere = otherGate.makeClock();
    NeedingListener leader;
    NeedingListener follower;
    NeedingListener stranger;
    leading->addListener(&leader);
    following->addListener(&follower);
    elsewhere->addListener(&stranger);
    gate.open();
    otherGate.open();

    stranger.need = true;
    elsewhere->wake();
    EXPECT_TRUE(runMessagesUntil([&] { return stranger.ticks >= 3; }));
    EXPECT_EQ(follower.ticks, 0) << "another gate's clock";

    leader.need = true;
    leading->wake();
    EXPECT_TRUE(runMessagesUntil([&] { return follower.ticks >= 3; }));
    leader.need = false;
    stranger.need = false;
    EXPECT_TRUE(runMessagesUntil([&] {
        return !juce::SharedResourcePointer<ClockDriver>()->isTicking();
    })) << "the follower sleeps once the others do";
}

// A clock held by its gate and woken meanwhile ticks once the gate opens,
// even when none of its listeners needs ticks then.
TEST_F(ClockAdapterTest, AWakeWhileHeldIsKeptUntilTheGateOpens) {
    ClockGate gate;
    auto clock = gate.makeClock();
    NeedingListener listener;
    clock->addListener(&listener);
    clock->wake();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(listener.ticks, 0);
    gate.open();
    EXPECT_TRUE(runMessagesUntil([&] { return listener.ticks == 1; }));
}

} // namespace
} // namespace tk::qel
