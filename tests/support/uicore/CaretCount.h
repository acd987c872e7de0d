#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore::testing {

// The text carets in `root` and below it. JUCE's caret blinks on a timer of
// its own, which runs for as long as the caret exists.
inline int caretsIn(const juce::Component& root) {
    int count = dynamic_cast<const juce::CaretComponent*>(&root) != nullptr ? 1 : 0;
    for (const auto* child : root.getChildren())
        count += caretsIn(*child);
    return count;
}

} // namespace tk::uicore::testing
