#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

#include <time.h>

#include "IdleMessageThread.h"

namespace tk::qel::bench {

// The longest steps of the message thread: each message its loop dispatches
// is timed by itself, in wall time and in the thread's own CPU time, so the
// waits between messages count for nothing, and no thread of JUCE's (its
// timer's) comes between the step and its measure. A step held by a lock
// or a busy machine shows in wall time; what the step itself costs, in CPU.
class MessageThreadSteps {
public:
    // [message thread] Dispatches messages one at a time, timing each, until
    // `done` holds (checked between messages) or the deadline passes; says
    // whether it held.
    template <typename Condition>
    bool dispatchUntil(Condition done, std::chrono::seconds deadline) {
        const auto end = Clock::now() + deadline;
        while (!done()) {
            if (Clock::now() > end)
                return false;
            const auto wall = Clock::now();
            const double cpu = threadCpuMilliseconds();
            if (!juce::dispatchNextMessageOnSystemQueue(true)) {
                // Nothing pending: the next message waits at most this long.
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                continue;
            }
            note(wall, cpu);
        }
        return true;
    }

    // [message thread] Runs `step` as one step of the thread, timed as a
    // dispatched message is (a host's call made on the message thread).
    template <typename Step>
    void time(Step step) {
        const auto wall = Clock::now();
        const double cpu = threadCpuMilliseconds();
        step();
        note(wall, cpu);
    }

    double longestWallMs() const { return longestWallMs_; }
    double longestCpuMs() const { return longestCpuMs_; }

private:
    using Clock = std::chrono::steady_clock;

    static double threadCpuMilliseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
    }

    void note(Clock::time_point wall, double cpu) {
        longestWallMs_ = std::max(
            longestWallMs_, std::chrono::duration<double, std::milli>(Clock::now() - wall).count());
        longestCpuMs_ = std::max(longestCpuMs_, threadCpuMilliseconds() - cpu);
    }

    double longestWallMs_ = 0.0;
    double longestCpuMs_ = 0.0;
};

} // namespace tk::qel::bench
