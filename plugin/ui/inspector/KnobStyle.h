#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/model/settings/Setting.h"
#include "uicore/controls/RotarySlider.h"
#include "uicore/controls/RotarySliderLookAndFeel.h"

namespace tk::qel {

using InspectorKnob = uicore::RotarySlider<uicore::RotarySliderLookAndFeel>;

// Range (continuous), double-click value, tooltip and colours of every
// inspector knob.
void styleInspectorKnob(juce::Slider& knob, double minimum, double maximum, double doubleClick,
                        const juce::String& tooltip);

// The same from a declared setting: its range, its initial value on a double
// click, its tooltip.
template <typename Setting>
void styleInspectorKnob(juce::Slider& knob, const Setting& setting) {
    styleInspectorKnob(knob, core::controlValueOf(setting.range.low),
                       core::controlValueOf(setting.range.high),
                       core::controlValueOf(setting.initial), setting.label.tooltip);
}

} // namespace tk::qel
