/*
 * Ties the look's lifetime to the box and runs the owner's hook ahead of JUCE's mouse handling.
 */
#include "uicore/controls/ComboBox.h"

namespace tk::uicore {

ComboBox::ComboBox(const std::string& widgetName)
    : juce::ComboBox(juce::String::fromUTF8(widgetName.c_str()))
    , lookAndFeel_(std::make_unique<ComboBoxLookAndFeel>()) {
    setLookAndFeel(lookAndFeel_.get());
    setJustificationType(juce::Justification::centred);
}

ComboBox::~ComboBox() {
    // JUCE does not own the look, so detach it before destroying it.
    setLookAndFeel(nullptr);
    lookAndFeel_.reset();
}

void ComboBox::mouseDown(const juce::MouseEvent& event) {
    if (onBeforePopup)
        onBeforePopup();
    juce::ComboBox::mouseDown(event);
}

} // namespace tk::uicore
