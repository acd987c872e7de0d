#pragma once

#include <juce_core/juce_core.h>

namespace tk::qel::test {

// Real X input, as a user's mouse and keyboard give it: runs xdotool with an
// argument list (no shell) and waits up to ten seconds for it to end. True
// when it ran and succeeded.
inline bool xdotool(const juce::StringArray& arguments) {
    juce::StringArray command{"xdotool"};
    command.addArray(arguments);
    juce::ChildProcess process;
    return process.start(command) && process.waitForProcessToFinish(10000) &&
           process.getExitCode() == 0;
}

} // namespace tk::qel::test
