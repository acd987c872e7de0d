#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <utility>

#include <juce_events/juce_events.h>

#include "support/Patience.h"

namespace tk::qel::test {

// Runs the message loop until `done` holds or `patience` runs out; whether it
// held. The one wait of the tests on the message thread: a test waits for
// the condition it checks, never for a time. [message thread]
template <typename Condition>
bool runMessagesUntil(Condition&& done,
                      std::chrono::steady_clock::duration patience = kBackgroundPatience) {
    return pollUntil(
        std::forward<Condition>(done),
        [] { juce::MessageManager::getInstance()->runDispatchLoopUntil(5); }, patience);
}

// Lets the message thread deliver what widgets and adapters posted: at least
// `milliseconds`, and until what was posted before the call, and what that
// posted in turn, has been delivered (messages are delivered in order), so a
// loaded machine that runs the loop late still delivers it all. Timers are
// not waited for: a test of a timer's effect waits for that effect with
// runMessagesUntil. [message thread]
inline void runMessages(int milliseconds = 20) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
    for (int round = 0; round < 3; ++round) {
        const auto delivered = std::make_shared<std::atomic<bool>>(false);
        if (!juce::MessageManager::callAsync([delivered] { *delivered = true; }))
            return;
        runMessagesUntil([&delivered] { return delivered->load(); });
    }
}

} // namespace tk::qel::test
