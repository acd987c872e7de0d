#pragma once

#include <juce_events/juce_events.h>

#include "core/platform/IClock.h"
#include "core/values/Listeners.h"
#include "plugin/platform/threads/ClockDriver.h"

namespace tk::qel {

class ClockGate;

// The 16 ms clock: calls tick() on every registered listener, on the message
// thread, every period while it is awake, from construction (or from the
// opening of the gate that held it back, see ClockGate) to destruction. It
// is awake while a listener needs ticks (IClock::Listener::needsTicks, asked
// after every tick) and after wake(); every clock of the process is ticked by
// the one timer of the ClockDriver, which stops while all of them sleep.
//
// A tick goes to the listeners registered when it began, skipping any that is
// removed before its turn; a listener added during a tick first hears the
// next one. So a listener may remove itself or others, and be destroyed once
// removed, from inside tick(); a tick that destroys the clock itself ends
// there. The order of the calls is not defined.
//
// [message thread] registration, waking, ticks and destruction, except
// that a clock held by its gate may be made, given listeners and destroyed on
// the thread that builds the gate's owner.
class ClockAdapter final : public core::IClock {
public:
    ClockAdapter();
    // A clock of `gate` (which must outlive it): one that is `held` stays
    // still until the gate opens; a `following` one is also awake while any
    // other clock of the gate is.
    ClockAdapter(ClockGate& gate, bool following, bool held);
    ~ClockAdapter() override;
    ClockAdapter(const ClockAdapter&) = delete;
    ClockAdapter& operator=(const ClockAdapter&) = delete;

    // A null pointer or a listener already registered is ignored; one that
    // needs ticks wakes the clock.
    void addListener(core::IClock::Listener* listener) override;
    // A listener that is not registered is ignored.
    void removeListener(core::IClock::Listener* listener) override;
    void wake() override;

    // One tick, as the driver delivers it every period while the clock is
    // awake. False when a listener destroyed the clock.
    bool tick();
    // Whether the clock ticks in the next period.
    bool isAwake() const;
    // Whether it should go on ticking: woken during its last tick, a
    // listener needs ticks, or, for a following clock, another clock of its
    // gate is awake.
    bool wantsTicks() const;
    // Still held back by its gate.
    bool isHeld() const noexcept { return held_; }

private:
    friend class ClockGate;
    // The gate opened: ticks from now on when anything asked for them.
    void start();

    bool listenersNeedTicks() const;

    juce::SharedResourcePointer<ClockDriver> driver_;
    // The gate that made this clock, if any.
    ClockGate* gate_ = nullptr;
    const bool following_ = false;
    bool held_ = false;
    // wake() came while held, or since the current tick began.
    bool woken_ = false;
    core::ListenerSet<core::IClock::Listener> listeners_;
    // While a tick runs: set by the destructor so that the tick stops.
    bool* destroyedDuringTick_ = nullptr;
};

} // namespace tk::qel
