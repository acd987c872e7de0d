#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include <juce_events/juce_events.h>

namespace tk::qel {

class ClockAdapter;

// The one timer behind every ClockAdapter of the process (reached through
// juce::SharedResourcePointer, so it lives as long as a clock does). It runs
// only while a clock is awake and then ticks each awake clock once a period,
// on the message thread, putting to sleep those whose listeners need no more
// ticks. One timer for all clocks is one wake-up of JUCE's timer thread and
// of the message thread per period, however many clocks tick; with a timer
// of their own, a hundred clocks woke those threads about a thousand times a
// second.
//
// A clock registers for its whole life. Registration and waking may come
// from another thread (a plug-in built on a host's thread opens its clock
// gate there), so the lists are guarded; ticks and the frame watch run on
// the message thread only.
class ClockDriver final : private juce::Timer {
public:
    ClockDriver() = default;
    ~ClockDriver() override;
    ClockDriver(const ClockDriver&) = delete;
    ClockDriver& operator=(const ClockDriver&) = delete;

    void add(ClockAdapter& clock);
    // Also takes the clock out of a tick under way.
    void remove(ClockAdapter& clock);
    // The clock ticks from the next period on until it sleeps again.
    void wake(ClockAdapter& clock);
    bool isAwake(const ClockAdapter& clock) const;
    // Wakes each sleeping clock (its gate open) whose listeners need ticks.
    // [message thread] For a caller that runs once a display frame anyway.
    void wakeThoseInNeed();
    // Whether the timer runs, that is whether any clock of the process is
    // awake.
    bool isTicking() const { return isTimerRunning(); }
    std::size_t awakeCount() const;

private:
    void timerCallback() override;

    mutable std::mutex mutex_;
    std::vector<ClockAdapter*> clocks_;
    std::vector<ClockAdapter*> awake_;
    // [message thread] The frame watch's list, kept to spare an allocation
    // per frame.
    std::vector<ClockAdapter*> sleeping_;
};

} // namespace tk::qel
