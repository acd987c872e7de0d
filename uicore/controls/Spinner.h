#pragma once

#include <memory>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore {

// The rotating loader glyph shown while something is being rendered. It
// turns 10 degrees per tick at 30 Hz (one turn in 1.2 s) exactly while its own
// visible flag is set, starting from angle 0 each time it is shown.
// [message thread]
class Spinner : public juce::Component, private juce::Timer {
public:
    enum ColourIds { glyphColourId = 0x2006000 };

    static constexpr int kTimerHz = 30;
    static constexpr float kStep = 0.17453294f;    // pi / 18 as a float
    static constexpr float kFullTurn = 6.2831855f; // 2 pi as a float

    explicit Spinner(const std::string& widgetName);
    ~Spinner() override;

    // The current rotation in radians, always in [0, 2 pi).
    float getAngle() const noexcept { return angle_; }
    bool isSpinning() const noexcept { return isTimerRunning(); }

    void paint(juce::Graphics& g) override;
    void visibilityChanged() override;
    void colourChanged() override;
    // One animation step; the timer calls it kTimerHz times a second.
    void timerCallback() override;

private:
    std::unique_ptr<juce::Drawable> glyph_;
    juce::Colour tint_{juce::Colours::white};
    float angle_ = 0.0f;
};

} // namespace tk::uicore
