#include "plugin/platform/threads/ClockDriver.h"

#include <algorithm>

#include "core/engine/EngineConstants.h"
#include "plugin/platform/threads/ClockAdapter.h"
#include "plugin/platform/threads/ClockLists.h"

namespace tk::qel {

ClockDriver::~ClockDriver() {
    stopTimer();
}

void ClockDriver::add(ClockAdapter& clock) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!holdsClock(clocks_, &clock))
        clocks_.push_back(&clock);
}

void ClockDriver::remove(ClockAdapter& clock) {
    const std::lock_guard<std::mutex> lock(mutex_);
    dropClock(clocks_, &clock);
    dropClock(awake_, &clock);
}

void ClockDriver::wake(ClockAdapter& clock) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!holdsClock(clocks_, &clock))
        return;
    if (!holdsClock(awake_, &clock))
        awake_.push_back(&clock);
    if (!isTimerRunning())
        startTimer(core::kClockPeriodMs);
}

bool ClockDriver::isAwake(const ClockAdapter& clock) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return holdsClock(awake_, &clock);
}

std::size_t ClockDriver::awakeCount() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return awake_.size();
}

void ClockDriver::wakeThoseInNeed() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        sleeping_.clear();
        for (ClockAdapter* clock : clocks_)
            if (!holdsClock(awake_, clock) && !clock->isHeld())
                sleeping_.push_back(clock);
    }
    // Asked without the lock: a following clock asks whether the others of
    // its gate are awake. Nothing asked destroys a clock.
    for (ClockAdapter* clock : sleeping_)
        if (clock->wantsTicks())
            clock->wake(); // through the clock: it wakes the clocks that follow it
}

void ClockDriver::timerCallback() {
    std::vector<ClockAdapter*> pass;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        pass = awake_;
    }
    for (ClockAdapter* clock : pass) {
        {
            // Destroyed or put to sleep by an earlier clock's listener.
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!holdsClock(awake_, clock))
                continue;
        }
        if (!clock->tick())
            continue; // a listener destroyed the clock
        if (clock->wantsTicks())
            continue;
        const std::lock_guard<std::mutex> lock(mutex_);
        dropClock(awake_, clock);
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    if (awake_.empty())
        stopTimer();
}

} // namespace tk::qel
