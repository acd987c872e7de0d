#include "plugin/platform/ClockAdapter.h"

#include "core/engine/EngineConstants.h"

namespace tk::qel {

ClockAdapter::ClockAdapter() {
    startTimer(core::kClockPeriodMs);
}

ClockAdapter::~ClockAdapter() {
    if (destroyedDuringTick != nullptr)
        *destroyedDuringTick = true;
    stopTimer();
}

void ClockAdapter::addListener(core::IClock::Listener* listener) {
    listeners.add(listener);
}

void ClockAdapter::removeListener(core::IClock::Listener* listener) {
    listeners.remove(listener);
}

void ClockAdapter::timerCallback() {
    bool destroyed = false;
    auto* const outerTick = destroyedDuringTick; // a tick nested in a modal loop
    destroyedDuringTick = &destroyed;
    listeners.notify([&](core::IClock::Listener& listener) {
        listener.tick();
        return !destroyed;
    });
    if (destroyed) {
        if (outerTick != nullptr)
            *outerTick = true;
        return; // `this` is gone
    }
    destroyedDuringTick = outerTick;
}

} // namespace tk::qel
