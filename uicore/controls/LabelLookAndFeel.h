#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore {

// JUCE's standard label drawing with white text, unless the label instance
// carries a text colour of its own. Each label owns one. [message thread]
class LabelLookAndFeel : public juce::LookAndFeel_V4 {
public:
    LabelLookAndFeel();
};

} // namespace tk::uicore
