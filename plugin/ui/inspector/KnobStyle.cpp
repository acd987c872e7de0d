/*
 * Applies the range, reset value, tooltip and colours that inspector knobs share; the template
 * overload in the header unpacks a setting and ends up here.
 */
#include "plugin/ui/inspector/KnobStyle.h"

#include "plugin/ui/editor/Style.h"

namespace tk::qel {

void styleInspectorKnob(juce::Slider& knob, double minimum, double maximum, double doubleClick,
                        const juce::String& tooltip) {
    // The interval of 0.0 switches snapping off, so any value between the limits is possible.
    knob.setRange(minimum, maximum, 0.0);
    knob.setDoubleClickReturnValue(true, doubleClick);
    knob.setTooltip(tooltip);
    knob.setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(style::controlWell));
    knob.setColour(juce::Slider::rotarySliderOutlineColourId, juce::Colour(style::iconFrame));
    knob.setColour(juce::Slider::thumbColourId, juce::Colour(style::textPrimary));
    knob.setColour(juce::Slider::textBoxTextColourId, juce::Colour(style::textPrimary));
}

} // namespace tk::qel
