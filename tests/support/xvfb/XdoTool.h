#pragma once

#include <juce_core/juce_core.h>

namespace tk::qel::test {

// Real X input, as a user's mouse and keyboard give it: runs xdotool with an
// argument list (no shell) and waits for it to end (a minute at most: only a
// fault takes that long, also on a busy machine). True when it ran and
// succeeded.
inline bool xdotool(const juce::StringArray& arguments) {
    juce::StringArray command{"xdotool"};
    command.addArray(arguments);
    juce::ChildProcess process;
    return process.start(command) && process.waitForProcessToFinish(60000) &&
           process.getExitCode() == 0;
}

} // namespace tk::qel::test
