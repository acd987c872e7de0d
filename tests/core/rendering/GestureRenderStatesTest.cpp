/*
 * Checks the table that keeps a render state and a fault text per gesture and tells its listeners
 * about changes. A gesture with no entry reads as Idle with an empty fault, and null is accepted
 * but never stored. The tests count notifications to separate real changes from repeated values,
 * and the last one changes the listener list from inside a notification.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/rendering/GestureRenderStates.h"

namespace tk::qel::core {
namespace {

// Gestures are identities only: addresses stand in for them.
const Gesture* stateGestureAt(int index) {
    // Static storage gives the same address for the same index on each call, which the lookups
    // depend on. Indexes must stay within 0 to 3.
    static const char slots[4] = {};
    return reinterpret_cast<const Gesture*>(&slots[index]);
}

// The call is counted before the hook runs, so a hook that changes the registrations cannot hide
// the call it was made from.
class CountingListener : public GestureRenderStates::Listener {
public:
    void renderStatesChanged() override {
        ++calls;
        if (onChange)
            onChange();
    }
    int calls = 0;
    std::function<void()> onChange;
};

TEST(GestureRenderStates, AGestureWithoutAnEntryIsIdle) {
    const GestureRenderStates states;
    EXPECT_EQ(states.get(stateGestureAt(0)), RenderState::Idle);
    EXPECT_EQ(states.get(nullptr), RenderState::Idle);
}

TEST(GestureRenderStates, EachRealChangeNotifiesAndSettingTheCurrentStateDoesNot) {
    GestureRenderStates states;
    CountingListener listener;
    states.addListener(&listener);

    states.set(stateGestureAt(0), RenderState::Idle); // already idle
    EXPECT_EQ(listener.calls, 0);
    states.set(stateGestureAt(0), RenderState::Queued);
    states.set(stateGestureAt(0), RenderState::Queued);
    EXPECT_EQ(listener.calls, 1);
    states.set(stateGestureAt(0), RenderState::Rendering);
    states.set(stateGestureAt(1), RenderState::AwaitingPlayerStop);
    // The count goes from 1 to 3, one for gesture 0 moving on to Rendering and one for gesture 1
    // leaving Idle.
    EXPECT_EQ(listener.calls, 3);
    EXPECT_EQ(states.get(stateGestureAt(0)), RenderState::Rendering);
    EXPECT_EQ(states.get(stateGestureAt(1)), RenderState::AwaitingPlayerStop);

    states.set(stateGestureAt(0), RenderState::Idle);
    EXPECT_EQ(listener.calls, 4);
    EXPECT_EQ(states.get(stateGestureAt(0)), RenderState::Idle);
    EXPECT_EQ(states.get(stateGestureAt(1)), RenderState::AwaitingPlayerStop);
}

TEST(GestureRenderStates, FaultsAreKeptBesideTheStatesAndEachRealChangeNotifies) {
    GestureRenderStates states;
    CountingListener listener;
    states.addListener(&listener);
    EXPECT_EQ(states.getFault(stateGestureAt(0)), "");
    EXPECT_FALSE(states.hasFaults());

    states.setFault(stateGestureAt(0), "failed");
    states.setFault(stateGestureAt(0), "failed");
    // Neither the repeated text nor the null gesture changes anything, so only the first of these
    // three calls notifies.
    states.setFault(nullptr, "failed");
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(states.getFault(stateGestureAt(0)), "failed");
    EXPECT_TRUE(states.hasFaults());
    EXPECT_EQ(states.get(stateGestureAt(0)), RenderState::Idle) << "a fault is no state";

    states.set(stateGestureAt(0), RenderState::Queued);
    // A state change leaves the fault in place; it goes only when it is set to the empty text.
    EXPECT_EQ(states.getFault(stateGestureAt(0)), "failed");
    states.setFault(stateGestureAt(0), "");
    // The three calls are the fault set, the move to Queued and the fault cleared.
    EXPECT_EQ(listener.calls, 3);
    EXPECT_FALSE(states.hasFaults());
    EXPECT_EQ(states.get(stateGestureAt(0)), RenderState::Queued);
}

TEST(GestureRenderStates, ANullGestureIsIgnored) {
    GestureRenderStates states;
    CountingListener listener;
    states.addListener(&listener);
    states.set(nullptr, RenderState::Queued);
    EXPECT_EQ(listener.calls, 0);
    EXPECT_EQ(states.get(nullptr), RenderState::Idle);
}

TEST(GestureRenderStates, ListenersAreRegisteredOnceAndNullIsIgnored) {
    GestureRenderStates states;
    CountingListener listener;
    states.addListener(&listener);
    states.addListener(&listener);
    states.addListener(nullptr);
    states.set(stateGestureAt(2), RenderState::Queued);
    // Adding the listener twice must not double its calls, and the null entry must not be called
    // at all.
    EXPECT_EQ(listener.calls, 1);

    states.removeListener(&listener);
    states.removeListener(&listener);
    states.set(stateGestureAt(2), RenderState::Idle);
    EXPECT_EQ(listener.calls, 1);
}

TEST(GestureRenderStates, AListenerRemovedDuringANotificationIsNotCalledInThatPass) {
    GestureRenderStates states;
    CountingListener first;
    CountingListener second;
    states.addListener(&first);
    states.addListener(&second);
    // Each listener removes the other, so the test holds for either calling order. A pass over a
    // plain copy of the list would still reach the removed one and give a sum of 2.
    first.onChange = [&] { states.removeListener(&second); };
    second.onChange = [&] { states.removeListener(&first); };
    states.set(stateGestureAt(3), RenderState::Queued);
    // Whichever runs first removes the other.
    EXPECT_EQ(first.calls + second.calls, 1);
}

} // namespace
} // namespace tk::qel::core
