#include "plugin/platform/ClockAdapter.h"

#include "plugin/platform/ClockGate.h"

namespace tk::qel {

ClockAdapter::ClockAdapter() {
    start();
}

ClockAdapter::ClockAdapter(ClockGate& gate)
    : gate_(&gate) {}

void ClockAdapter::start() {
    gate_ = nullptr;
    startTimer(periodMs);
}

ClockAdapter::~ClockAdapter() {
    if (gate_ != nullptr)
        gate_->forget(this);
    if (destroyedDuringTick != nullptr)
        *destroyedDuringTick = true;
    stopTimer();
}

void ClockAdapter::addListener(core::IClock::Listener* listener) {
    if (listener != nullptr)
        listeners.insert(listener);
}

void ClockAdapter::removeListener(core::IClock::Listener* listener) {
    listeners.erase(listener);
}

void ClockAdapter::timerCallback() {
    bool destroyed = false;
    auto* const outerTick = destroyedDuringTick; // a tick nested in a modal loop
    destroyedDuringTick = &destroyed;
    const auto registered = listeners;
    for (auto* listener : registered) {
        if (listeners.count(listener) == 0)
            continue;
        listener->tick();
        if (destroyed) {
            if (outerTick != nullptr)
                *outerTick = true;
            return; // `this` is gone
        }
    }
    destroyedDuringTick = outerTick;
}

} // namespace tk::qel
