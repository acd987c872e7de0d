#pragma once

#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore {

// A juce::TextEditor that holds its caret only while it has keyboard focus.
// JUCE's caret blinks on a timer that, once the caret has been placed, runs
// for the editor's whole life even while the caret is hidden for want of
// focus; a field nobody types in would wake the process a few times a second
// for nothing. [message thread]
class TextField : public juce::TextEditor {
public:
    explicit TextField(const std::string& widgetName = {});

    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
};

} // namespace tk::uicore
