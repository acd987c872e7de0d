#pragma once

#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore {

// A rounded bar that fills with the level (0 to 1), from the left or from the
// bottom. It repaints only when the stored level really changes; a colour
// change shows at the next repaint. [message thread]
class LevelIndicator : public juce::Component {
public:
    enum ColourIds { trackColourId = 0x2004000, fillColourId = 0x2004001 };
    enum class Orientation { horizontal = 0, vertical = 1 };

    LevelIndicator(const std::string& widgetName, Orientation orientation);

    // Clamps to 0...1; stores and repaints only on a change.
    void setLevel(float level);
    float getLevel() const noexcept { return level_; }

    // The filled part for the current level in the given bounds (empty at 0).
    juce::Rectangle<float> fillArea(juce::Rectangle<float> bounds) const;

    void paint(juce::Graphics& g) override;

private:
    float level_ = 0.0f;
    const Orientation orientation_;
};

} // namespace tk::uicore
