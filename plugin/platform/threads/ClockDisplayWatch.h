#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/platform/threads/ClockDriver.h"

namespace tk::qel {

// While `shown` is on screen, every frame of its display wakes the sleeping
// clocks of the process whose listeners need ticks again. That is how a
// clock whose listener polls what the audio thread changes (a player started
// by a MIDI key from the host, the output level) sleeps while that stays
// still and ticks again within a frame of its change, without a wake-up of
// its own: JUCE refreshes each window at the display's rate in any case.
// [message thread]; `shown` must outlive the watch.
class ClockDisplayWatch final {
public:
    explicit ClockDisplayWatch(juce::Component& shown);
    ClockDisplayWatch(const ClockDisplayWatch&) = delete;
    ClockDisplayWatch& operator=(const ClockDisplayWatch&) = delete;

private:
    juce::SharedResourcePointer<ClockDriver> driver_;
    juce::VBlankAttachment frames_;
};

} // namespace tk::qel
