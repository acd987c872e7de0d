/*
 * Registers each clock with the shared driver and passes the driver's ticks on to the listeners. A
 * wake-up is remembered in woken_ until the next tick begins, and wantsTicks() weighs it with the
 * listeners' needs and the gate's state.
 */
#include "plugin/platform/threads/ClockAdapter.h"

#include "plugin/platform/threads/ClockDriver.h"
#include "plugin/platform/threads/ClockGate.h"

namespace tk::qel {

ClockAdapter::ClockAdapter() {
    driver_->add(*this);
}

ClockAdapter::ClockAdapter(ClockGate& gate, bool following, bool held)
    : gate_(&gate)
    , following_(following)
    , held_(held) {
    driver_->add(*this);
}

void ClockAdapter::start() {
    // Cleared first, because wake() stops short of the driver while held_ is set.
    held_ = false;
    if (wantsTicks())
        wake();
}

ClockAdapter::~ClockAdapter() {
    if (gate_ != nullptr)
        gate_->forget(this);
    if (destroyedDuringTick_ != nullptr)
        *destroyedDuringTick_ = true;
    driver_->remove(*this);
}

void ClockAdapter::addListener(core::IClock::Listener* listener) {
    listeners_.add(listener);
    if (listener != nullptr && listener->needsTicks())
        wake();
}

void ClockAdapter::removeListener(core::IClock::Listener* listener) {
    listeners_.remove(listener);
}

void ClockAdapter::wake() {
    woken_ = true;
    if (held_)
        return;
    driver_->wake(*this);
    // A following clock does not report its own waking, since it is the one that goes by the
    // others.
    if (gate_ != nullptr && !following_)
        gate_->woke(*this);
}

bool ClockAdapter::isAwake() const {
    return driver_->isAwake(*this);
}

bool ClockAdapter::wantsTicks() const {
    return woken_ || listenersNeedTicks() || (following_ && gate_->isLeadAwake());
}

bool ClockAdapter::listenersNeedTicks() const {
    return listeners_.anyOf(
        [](const core::IClock::Listener& listener) { return listener.needsTicks(); });
}

bool ClockAdapter::tick() {
    // Cleared before the listeners run, so a wake() from inside this tick still counts afterwards.
    woken_ = false;
    bool destroyed = false;
    auto* const outerTick = destroyedDuringTick_; // a tick nested in a modal loop
    destroyedDuringTick_ = &destroyed;
    listeners_.notify([&](core::IClock::Listener& listener) {
        listener.tick();
        return !destroyed;
    });
    if (destroyed) {
        // The destructor reaches only the innermost tick's flag; each tick passes it outward so
        // that the outer ones stop too.
        if (outerTick != nullptr)
            *outerTick = true;
        return false; // `this` is gone
    }
    destroyedDuringTick_ = outerTick;
    return true;
}

} // namespace tk::qel
