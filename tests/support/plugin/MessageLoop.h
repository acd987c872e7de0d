#pragma once

#include <chrono>
#include <functional>

#include <juce_events/juce_events.h>

#include "support/Patience.h"

namespace tk::qel::test {

// Lets the message thread deliver what widgets and adapters posted: long
// enough for an async update, short enough to run after every step.
inline void runMessages(int milliseconds = 20) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Runs the message loop until the condition holds; false when it still does
// not after kBackgroundPatience.
inline bool runMessagesUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kBackgroundPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        runMessages(20);
    }
    return true;
}

} // namespace tk::qel::test
