#pragma once

#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::qel {

// One of the key-range strip's two arrows: a flat rounded button with a
// triangle pointing left (an octave down) or right (an octave up).
// [message thread]
class KeyRangeArrowButton : public juce::Button {
public:
    enum class Direction { Left = 0, Right = 1 };

    KeyRangeArrowButton(const std::string& name, Direction direction);

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    Direction direction_;
};

} // namespace tk::qel
