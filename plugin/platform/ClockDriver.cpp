/*
 * One shared timer ticks the clocks in awake_, which is a subset of the registered clocks_. wake()
 * adds a clock and starts the timer if needed; each pass drops the clocks that no longer want
 * ticks, and the timer stops once none is awake. mutex_ guards both lists but is released while a
 * clock ticks or answers wantsTicks(), since either may call back into the driver and std::mutex
 * is not recursive.
 */
#include "plugin/platform/ClockDriver.h"

#include <algorithm>

#include "core/engine/EngineConstants.h"
#include "plugin/platform/ClockAdapter.h"

namespace tk::qel {

namespace {

bool holds(const std::vector<ClockAdapter*>& clocks, const ClockAdapter* clock) {
    return std::find(clocks.begin(), clocks.end(), clock) != clocks.end();
}

void drop(std::vector<ClockAdapter*>& clocks, const ClockAdapter* clock) {
    clocks.erase(std::remove(clocks.begin(), clocks.end(), clock), clocks.end());
}

} // namespace

ClockDriver::~ClockDriver() {
    stopTimer();
}

void ClockDriver::add(ClockAdapter& clock) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!holds(clocks_, &clock))
        clocks_.push_back(&clock);
}

void ClockDriver::remove(ClockAdapter& clock) {
    const std::lock_guard<std::mutex> lock(mutex_);
    drop(clocks_, &clock);
    drop(awake_, &clock);
}

void ClockDriver::wake(ClockAdapter& clock) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Refusing an unregistered clock keeps awake_ within clocks_.
    if (!holds(clocks_, &clock))
        return;
    if (!holds(awake_, &clock))
        awake_.push_back(&clock);
    if (!isTimerRunning())
        startTimer(core::kClockPeriodMs);
}

bool ClockDriver::isAwake(const ClockAdapter& clock) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return holds(awake_, &clock);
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
            if (!holds(awake_, clock) && !clock->isHeld())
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
        // A copy, because listeners may wake or remove clocks during the pass; a clock first woken
        // meanwhile waits for the next one.
        pass = awake_;
    }
    for (ClockAdapter* clock : pass) {
        {
            // Destroyed or put to sleep by an earlier clock's listener.
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!holds(awake_, clock))
                continue;
        }
        // After false the clock must not be touched again, not even to ask wantsTicks().
        if (!clock->tick())
            continue; // a listener destroyed the clock
        if (clock->wantsTicks())
            continue;
        const std::lock_guard<std::mutex> lock(mutex_);
        drop(awake_, clock);
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    // Looked up afresh, since a listener may have woken another clock during the pass.
    if (awake_.empty())
        stopTimer();
}

} // namespace tk::qel
