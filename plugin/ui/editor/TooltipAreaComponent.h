#pragma once

#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::qel {

// Gives a component without a tooltip of its own (the on-screen keyboard)
// one for the status line, by wrapping it: the child fills the area. The
// owner keeps owning the child. [message thread]
class TooltipAreaComponent : public juce::Component, public juce::SettableTooltipClient {
public:
    TooltipAreaComponent(juce::Component& child, const std::string& tooltip);
    ~TooltipAreaComponent() override;

    void resized() override;

private:
    juce::Component& child_;
};

} // namespace tk::qel
