#pragma once

#include <algorithm>
#include <vector>

namespace tk::qel {

class ClockAdapter;

// The lists of clocks that the clock driver and the clock gates keep.

inline bool holdsClock(const std::vector<ClockAdapter*>& clocks, const ClockAdapter* clock) {
    return std::find(clocks.begin(), clocks.end(), clock) != clocks.end();
}

inline void dropClock(std::vector<ClockAdapter*>& clocks, const ClockAdapter* clock) {
    clocks.erase(std::remove(clocks.begin(), clocks.end(), clock), clocks.end());
}

} // namespace tk::qel
