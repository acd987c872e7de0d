/*
 * Builds a label that owns its look and lends it to JUCE while the label lives.
 */
#include "uicore/controls/Label.h"

#include "uicore/style/Font.h"

namespace tk::uicore {

Label::Label(const std::string& widgetName, const std::string& text)
    : juce::Label(juce::String::fromUTF8(widgetName.c_str()), juce::String::fromUTF8(text.c_str()))
    , lookAndFeel_(std::make_unique<LabelLookAndFeel>()) {
    setFont(getRobotoCondensed());
    setLookAndFeel(lookAndFeel_.get());
    setJustificationType(juce::Justification::centred);
}

Label::~Label() {
    // Detached first, so the label never refers to a destroyed look.
    setLookAndFeel(nullptr);
    lookAndFeel_.reset();
}

} // namespace tk::uicore
