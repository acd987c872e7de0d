#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore {

// A rotary juce::Slider without a text box that owns its look and feel,
// constructed from the number of decimals and the unit it prints. Range,
// value, listeners and colours are the slider's own. [message thread]
template <typename LookAndFeel>
class RotarySlider : public juce::Slider {
public:
    RotarySlider(const std::string& widgetName, std::size_t decimals, std::string unit)
        : juce::Slider(juce::String::fromUTF8(widgetName.c_str()))
        , lookAndFeel_(decimals, std::move(unit)) {
        setSliderStyle(juce::Slider::Rotary);
        setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
        setLookAndFeel(&lookAndFeel_);
    }

    ~RotarySlider() override { setLookAndFeel(nullptr); }

    LookAndFeel& getKnobLookAndFeel() noexcept { return lookAndFeel_; }

private:
    LookAndFeel lookAndFeel_;
};

} // namespace tk::uicore
