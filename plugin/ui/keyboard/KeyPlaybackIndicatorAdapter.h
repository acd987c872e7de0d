#pragma once

#include "core/presenters/keyboard/IKeyPlaybackIndicator.h"
#include "uicore/keyboard/Keyboard.h"

namespace tk::qel {

// The piano keyboard's playing overlay as a presenter's playback indicator.
// The keyboard must outlive the adapter. [message thread]
class KeyPlaybackIndicatorAdapter final : public core::IKeyPlaybackIndicator {
public:
    explicit KeyPlaybackIndicatorAdapter(uicore::Keyboard& keyboard)
        : keyboard_(keyboard) {}

    void setKeyPlaying(int key, bool playing) override { keyboard_.setPlaying(key, playing); }

private:
    uicore::Keyboard& keyboard_;
};

} // namespace tk::qel
