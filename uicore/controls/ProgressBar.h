#pragma once

#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore {

// A pill that fills from the left with the progress (0 to 1). It repaints
// only when the stored progress really changes, so a clock-driven presenter
// may set it every tick; a colour change shows at the next repaint.
// [message thread]
class ProgressBar : public juce::Component {
public:
    enum ColourIds { trackColourId = 0x2002000, fillColourId = 0x2002001 };

    explicit ProgressBar(const std::string& widgetName);

    // Clamps to 0...1; stores and repaints only on a change.
    void setProgress(float progress);
    float getProgress() const noexcept { return progress_; }

    void paint(juce::Graphics& g) override;

private:
    float progress_ = 0.0f;
};

} // namespace tk::uicore
