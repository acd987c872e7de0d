#pragma once

#include <juce_events/juce_events.h>

#include "core/platform/IClock.h"
#include "core/values/Listeners.h"

namespace tk::qel {

class ClockGate;

// The 16 ms clock: a JUCE timer that calls tick() on every registered
// listener, on the message thread, from construction (or from the opening of
// the gate that held it back, see ClockGate) to destruction.
//
// A tick goes to the listeners registered when it began, skipping any that is
// removed before its turn; a listener added during a tick first hears the
// next one. So a listener may remove itself or others, and be destroyed once
// removed, from inside tick(); a tick that destroys the clock itself ends
// there. The order of the calls is not defined.
//
// Message thread only: construction, registration, ticks and destruction.
class ClockAdapter final : public core::IClock, private juce::Timer {
public:
    ClockAdapter();
    // A clock whose timer the gate starts when it opens.
    explicit ClockAdapter(ClockGate& gate);
    ~ClockAdapter() override;

    // A null pointer or a listener already registered is ignored.
    void addListener(core::IClock::Listener* listener) override;
    // A listener that is not registered is ignored.
    void removeListener(core::IClock::Listener* listener) override;

    // One tick, as the timer delivers it every period.
    void timerCallback() override;

private:
    friend class ClockGate;
    void start();

    // The gate still holding this clock back; null once started.
    ClockGate* gate_ = nullptr;
    core::ListenerSet<core::IClock::Listener> listeners_;
    // While a tick runs: set by the destructor so that the tick stops.
    bool* destroyedDuringTick_ = nullptr;
};

} // namespace tk::qel
