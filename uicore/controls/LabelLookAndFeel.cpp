/*
 * Supplies the default text colour and inherits all drawing.
 */
#include "uicore/controls/LabelLookAndFeel.h"

namespace tk::uicore {

LabelLookAndFeel::LabelLookAndFeel() {
    setColour(juce::Label::textColourId, juce::Colours::white);
}

} // namespace tk::uicore
