#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ui/keyboard/KeyRangeArrowButton.h"
#include "plugin/ui/keyboard/KeySlotMapComponent.h"

namespace tk::qel {

// The thin strip above the on-screen keyboard: an octave-down arrow, the
// overview of all 128 keys with a readout of the keys on show over its right
// end, and an octave-up arrow. It only draws and reports; presenters decide
// through the adapters. Paints nothing itself. [message thread]
class KeyRangeStripComponent : public juce::Component {
public:
    static constexpr int kArrowWidth = 22;
    static constexpr int kGap = 6;
    static constexpr int kReadoutWidth = 110;
    static constexpr float kReadoutFontHeight = 10.0f;

    KeyRangeStripComponent();

    void resized() override;

    KeyRangeArrowButton& previousButton() noexcept { return previous_; }
    KeyRangeArrowButton& nextButton() noexcept { return next_; }
    KeySlotMapComponent& slotMap() noexcept { return slotMap_; }
    juce::Label& readout() noexcept { return readout_; }

private:
    KeyRangeArrowButton previous_{"keyRangePrevious", KeyRangeArrowButton::Direction::Left};
    KeyRangeArrowButton next_{"keyRangeNext", KeyRangeArrowButton::Direction::Right};
    KeySlotMapComponent slotMap_;
    juce::Label readout_{"keyRangeReadout"};
};

} // namespace tk::qel
