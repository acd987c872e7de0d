#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "uicore/controls/RotarySlider.h"
#include "uicore/controls/RotarySliderLookAndFeel.h"

namespace tk::qel {

using InspectorKnob = uicore::RotarySlider<uicore::RotarySliderLookAndFeel>;

// Range (continuous), double-click value, tooltip and colours of every
// inspector knob.
void styleInspectorKnob(juce::Slider& knob, double minimum, double maximum, double doubleClick,
                        const juce::String& tooltip);

} // namespace tk::qel
