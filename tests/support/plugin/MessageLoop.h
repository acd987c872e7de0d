#pragma once

#include <juce_events/juce_events.h>

namespace tk::qel::test {

// Lets the message thread deliver what widgets and adapters posted: long
// enough for an async update, short enough to run after every step.
inline void runMessages(int milliseconds = 20) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

} // namespace tk::qel::test
