#pragma once

#include <memory>
#include <vector>

#include "core/platform/IClock.h"

namespace tk::qel {

class ClockAdapter;

// The clocks of one object that is built before it may tick.
//
// A host may build the plug-in on a thread of its own while JUCE's message
// thread already runs timers: a clock that started ticking inside the
// constructor would reach half-built listeners. The owner makes its clocks
// here and opens the gate as the last step of its construction; clocks made
// after that start at once.
//
// A following clock (makeFollowingClock) also ticks whenever another clock
// of the gate does: for a listener that sums up what the others' listeners
// do (the processor's readiness follows its render queue, its setting
// sender, its players' loads).
//
// makeClock(), makeFollowingClock() and open() run on the constructing
// thread until open(), on the message thread afterwards. The gate outlives
// every clock it made.
class ClockGate {
public:
    ClockGate() = default;
    ClockGate(const ClockGate&) = delete;
    ClockGate& operator=(const ClockGate&) = delete;

    // A ClockAdapter that ticks once the gate is open (at once when it is).
    std::unique_ptr<core::IClock> makeClock();
    // The same, also awake while any other clock of the gate is.
    std::unique_ptr<core::IClock> makeFollowingClock();
    // Starts every held clock that still exists; later clocks start at once.
    void open();

private:
    friend class ClockAdapter;
    std::unique_ptr<ClockAdapter> make(bool following);
    // A clock of the gate being destroyed.
    void forget(ClockAdapter* clock) noexcept;
    // A clock that does not follow woke: the following ones wake with it.
    void woke(const ClockAdapter& clock);
    // Whether a clock that does not follow is awake.
    bool isLeadAwake() const;

    bool open_ = false;
    std::vector<ClockAdapter*> held_;
    std::vector<ClockAdapter*> leading_;
    std::vector<ClockAdapter*> following_;
};

} // namespace tk::qel
