#pragma once

#include <chrono>
#include <thread>
#include <utility>

namespace tk::qel::test {

// How long a test waits for background work (a reverb tail's response, a
// worker's job, a sound read or rendered) before it counts as hung. Generous
// on purpose: sanitizer builds on a loaded machine run many times slower, a
// busy loop beside every core stretches a step by minutes, and a wait that
// passes early costs nothing. Only a fault reaches it.
inline constexpr std::chrono::seconds kBackgroundPatience{300};

// How long a test driving a window waits for what a user would see (the
// window on screen, a click's effect) before it counts as a fault. Only a
// fault reaches it, also beside two busy loops on every core.
inline constexpr std::chrono::seconds kScreenPatience{120};

// Asks `done` until it holds or `patience` runs out, running `between` after
// each answer that it does not; whether it held. [any thread]
template <typename Condition, typename Step>
bool pollUntil(Condition&& done, Step&& between, std::chrono::steady_clock::duration patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        between();
    }
    return true;
}

// Waits until `done` holds, for work on other threads when no message loop
// needs running (see support/plugin/MessageLoop.h for the message thread's
// waits); whether it held. [any thread]
template <typename Condition>
bool waitUntil(Condition&& done,
               std::chrono::steady_clock::duration patience = kBackgroundPatience) {
    return pollUntil(
        std::forward<Condition>(done),
        [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }, patience);
}

} // namespace tk::qel::test
