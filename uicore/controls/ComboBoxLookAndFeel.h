#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore {

// The combo box's own look: a flat black box with a thin white outline and a
// small chevron, and plain popup items in the kit's font. [message thread]
class ComboBoxLookAndFeel : public juce::LookAndFeel_V4 {
public:
    ComboBoxLookAndFeel();

    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX,
                      int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
};

} // namespace tk::uicore
