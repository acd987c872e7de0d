#pragma once

#include <juce_events/juce_events.h>

#include <sys/resource.h>

namespace juce {
// JUCE's own step of its message loop (declared only inside juce_events):
// with `false` it blocks in the system's poll until a message or an event
// arrives, as the loop of a host or of the standalone application does.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace tk::qel::bench {

inline double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// The share of one core the message thread uses while it runs its loop for
// the given time with nothing else to do. MessageManager::runDispatchLoopUntil
// cannot serve here: between messages it sleeps 1 ms and polls again, and
// those thousand wake-ups a second would be most of what is measured.
inline double idleMessageThreadShare(double seconds) {
    const double cpu = threadCpuSeconds();
    const double began = juce::Time::getMillisecondCounterHiRes();
    const double end = began + 1000.0 * seconds;
    // A timer of our own bounds the blocking wait when nothing else ticks.
    struct Wake final : juce::Timer {
        void timerCallback() override {}
    } wake;
    wake.startTimer(50);
    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::dispatchNextMessageOnSystemQueue(false);
    wake.stopTimer();
    const double wall = (juce::Time::getMillisecondCounterHiRes() - began) / 1000.0;
    return (threadCpuSeconds() - cpu) / wall;
}

} // namespace tk::qel::bench
