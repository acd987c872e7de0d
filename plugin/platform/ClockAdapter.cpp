/*
 * Forwards each timer callback to the registered listeners. A clock made with a gate stays silent
 * until the gate calls start(), while the default constructor starts the timer itself.
 */
#include "plugin/platform/ClockAdapter.h"

#include "core/engine/EngineConstants.h"
#include "plugin/platform/ClockGate.h"

namespace tk::qel {

ClockAdapter::ClockAdapter() {
    start();
}

ClockAdapter::ClockAdapter(ClockGate& gate)
    : gate_(&gate) {}

void ClockAdapter::start() {
    gate_ = nullptr;
    startTimer(core::kClockPeriodMs);
}

ClockAdapter::~ClockAdapter() {
    // Still held back: the gate must drop its pointer, or open() would start a destroyed clock.
    if (gate_ != nullptr)
        gate_->forget(this);
    if (destroyedDuringTick_ != nullptr)
        *destroyedDuringTick_ = true;
    stopTimer();
}

void ClockAdapter::addListener(core::IClock::Listener* listener) {
    listeners_.add(listener);
}

void ClockAdapter::removeListener(core::IClock::Listener* listener) {
    listeners_.remove(listener);
}

void ClockAdapter::timerCallback() {
    // Lives on the stack, so it can still be read after a listener has destroyed the clock.
    bool destroyed = false;
    auto* const outerTick = destroyedDuringTick_; // a tick nested in a modal loop
    destroyedDuringTick_ = &destroyed;
    listeners_.notify([&](core::IClock::Listener& listener) {
        listener.tick();
        return !destroyed;
    });
    if (destroyed) {
        // The destructor set just the innermost flag, so the outer tick is told here.
        if (outerTick != nullptr)
            *outerTick = true;
        return; // `this` is gone
    }
    destroyedDuringTick_ = outerTick;
}

} // namespace tk::qel
