#pragma once

#include <memory>
#include <vector>

#include "core/platform/IClock.h"

namespace tk::qel {

class ClockAdapter;

// Holds back the clocks made while an object is still being built. A host
// may build the plug-in on a thread of its own while JUCE's message thread
// already runs timers: a clock that started ticking inside the constructor
// would reach half-built listeners. The owner makes its clocks here and opens
// the gate as the last step of its construction; clocks made after that
// start at once.
//
// makeClock() and open() run on the constructing thread until open(), on the
// message thread afterwards; the gate outlives every clock it holds back.
class ClockGate {
public:
    ClockGate() = default;
    ClockGate(const ClockGate&) = delete;
    ClockGate& operator=(const ClockGate&) = delete;

    // A ClockAdapter that ticks once the gate is open (at once when it is).
    std::unique_ptr<core::IClock> makeClock();
    // Starts every held clock that still exists; later clocks start at once.
    void open();

private:
    friend class ClockAdapter;
    // A held clock being destroyed before the gate opened.
    void forget(ClockAdapter* clock) noexcept;

    bool open_ = false;
    std::vector<ClockAdapter*> held_;
};

} // namespace tk::qel
