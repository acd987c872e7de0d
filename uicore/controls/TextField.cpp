#include "uicore/controls/TextField.h"

namespace tk::uicore {

TextField::TextField(const std::string& widgetName)
    : juce::TextEditor(juce::String::fromUTF8(widgetName.c_str())) {
    setCaretVisible(false);
}

void TextField::focusGained(FocusChangeType cause) {
    // Before JUCE's own handling, which places the caret.
    setCaretVisible(true);
    juce::TextEditor::focusGained(cause);
}

void TextField::focusLost(FocusChangeType cause) {
    juce::TextEditor::focusLost(cause);
    setCaretVisible(false);
}

} // namespace tk::uicore
