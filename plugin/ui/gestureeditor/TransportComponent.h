#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "uicore/buttons/GlyphButtons.h"
#include "uicore/controls/Label.h"

namespace tk::qel {

// The small panel that auditions a sound: a name on the left, play/pause and
// stop in the middle, position and length on the right. No logic of its
// own: the owner wraps the children in adapters for its presenters. The
// play/pause button's toggle state (the pause glyph) is set only by its
// presenter, never by a click. [message thread]
class TransportComponent : public juce::Component {
public:
    TransportComponent();
    ~TransportComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& nameLabel() noexcept { return name_; }
    juce::Label& timeLabel() noexcept { return time_; }
    juce::Button& playPauseButton() noexcept { return playPause_; }
    juce::Button& stopButton() noexcept { return stop_; }

private:
    uicore::Label name_;
    uicore::Label time_;
    uicore::PlayPauseButton playPause_;
    uicore::StopButton stop_;
};

} // namespace tk::qel
