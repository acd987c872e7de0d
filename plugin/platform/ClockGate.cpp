/*
 * Makes clocks that stay silent until open() starts them together; a held clock destroyed earlier
 * removes itself through forget().
 */
#include "plugin/platform/ClockGate.h"

#include <algorithm>

#include "plugin/platform/ClockAdapter.h"

namespace tk::qel {

std::unique_ptr<core::IClock> ClockGate::makeClock() {
    if (open_)
        return std::make_unique<ClockAdapter>();
    auto clock = std::make_unique<ClockAdapter>(*this);
    held_.push_back(clock.get());
    return clock;
}

void ClockGate::open() {
    open_ = true;
    // Taken out of held_ before the loop, so starting clocks does not walk the member list.
    const std::vector<ClockAdapter*> held = std::move(held_);
    held_.clear();
    for (ClockAdapter* clock : held)
        clock->start();
}

void ClockGate::forget(ClockAdapter* clock) noexcept {
    held_.erase(std::remove(held_.begin(), held_.end(), clock), held_.end());
}

} // namespace tk::qel
