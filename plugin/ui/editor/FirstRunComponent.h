#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "uicore/buttons/ReleasingButton.h"
#include "uicore/controls/Label.h"

namespace tk::qel {

// The greeting of the very first opening: a full-window overlay with a
// centred card holding a heading, the toggle "Start with a few sample
// gestures" (on) and an accept button. Its presenter shows it, reads the
// toggle on acceptance and hides it; while shown it takes every click over
// the window. [message thread]
class FirstRunComponent : public juce::Component {
public:
    static constexpr int kCardMaxWidth = 540;
    static constexpr int kCardHeight = 150;
    static constexpr int kInset = 20;
    static constexpr int kHeadingHeight = 20;
    static constexpr int kToggleTop = 52;
    static constexpr int kToggleHeight = 24;
    static constexpr int kButtonHeight = 30;

    FirstRunComponent();

    // Showing the panel also brings it above its siblings (without taking
    // the keyboard focus).
    void setVisible(bool visible) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Rectangle<int> cardBounds() const;
    juce::Label& heading() noexcept { return heading_; }
    juce::ToggleButton& sampleToggle() noexcept { return sampleToggle_; }
    juce::TextButton& acceptButton() noexcept { return accept_; }

private:
    uicore::Label heading_;
    juce::ToggleButton sampleToggle_;
    uicore::ReleasingButton<juce::TextButton> accept_;
};

} // namespace tk::qel
