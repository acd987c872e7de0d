#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "uicore/buttons/GlyphButtons.h"
#include "uicore/controls/Label.h"

namespace tk::qel {

// The audition strip: the sound's name on the left, play/pause and stop in
// the middle, "position / length" on the right. It has no logic of its own:
// the owner wraps the four children in adapters and hands them to
// presenters. The play/pause button never toggles itself on a click; its
// presenter shows the player's state. [message thread]
class TransportComponent : public juce::Component {
public:
    TransportComponent();

    uicore::Label& nameLabel() { return name_; }
    uicore::Label& timeLabel() { return time_; }
    uicore::PlayPauseButton& playButton() { return play_; }
    uicore::StopButton& stopButton() { return stop_; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    uicore::Label name_;
    uicore::Label time_;
    uicore::PlayPauseButton play_;
    uicore::StopButton stop_;
};

} // namespace tk::qel
