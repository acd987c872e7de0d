/*
 * Makes clocks that stay held until open() starts them, and wakes the following ones with the
 * leading ones. Each clock is listed as leading or following, and also as held while the gate is
 * shut. The lists own nothing, so forget() must take a dying clock out of all three.
 */
#include "plugin/platform/threads/ClockGate.h"

#include <algorithm>

#include "plugin/platform/threads/ClockAdapter.h"
#include "plugin/platform/threads/ClockLists.h"

namespace tk::qel {

std::unique_ptr<core::IClock> ClockGate::makeClock() {
    return make(false);
}

std::unique_ptr<core::IClock> ClockGate::makeFollowingClock() {
    return make(true);
}

std::unique_ptr<ClockAdapter> ClockGate::make(bool following) {
    auto clock = std::make_unique<ClockAdapter>(*this, following, !open_);
    (following ? following_ : leading_).push_back(clock.get());
    if (!open_)
        held_.push_back(clock.get());
    return clock;
}

void ClockGate::open() {
    // Set before the starts, so a clock made during them isn't left in held_.
    open_ = true;
    const std::vector<ClockAdapter*> held = std::move(held_);
    held_.clear();
    for (ClockAdapter* clock : held)
        clock->start();
}

void ClockGate::forget(ClockAdapter* clock) noexcept {
    dropClock(held_, clock);
    dropClock(leading_, clock);
    dropClock(following_, clock);
}

void ClockGate::woke(const ClockAdapter& clock) {
    // A following clock wakes nobody, so followers cannot keep waking each other.
    if (!holdsClock(leading_, &clock))
        return;
    const std::vector<ClockAdapter*> following = following_;
    for (ClockAdapter* follower : following)
        follower->wake();
}

bool ClockGate::isLeadAwake() const {
    return std::any_of(leading_.begin(), leading_.end(),
                       [](const ClockAdapter* clock) { return clock->isAwake(); });
}

} // namespace tk::qel
