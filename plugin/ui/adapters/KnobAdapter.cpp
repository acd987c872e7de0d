/*
 * Sets a knob's value silently for a presenter, and relays JUCE's value changes and drag ends to
 * the registered listeners.
 */
#include "plugin/ui/adapters/KnobAdapter.h"

namespace tk::qel {

KnobAdapter::KnobAdapter(juce::Slider& knob)
    : knob_(knob) {
    subscriptions_.add<juce::Slider::Listener>(knob_, this);
}

void KnobAdapter::setValue(float value) {
    knob_.setValue(value, juce::dontSendNotification);
}

void KnobAdapter::addListener(core::IKnob::Listener* listener) {
    listeners_.add(listener);
}

void KnobAdapter::removeListener(core::IKnob::Listener* listener) {
    listeners_.remove(listener);
}

void KnobAdapter::sliderValueChanged(juce::Slider*) {
    // The slider's double is narrowed to float and read per listener, so later listeners see a
    // value changed by an earlier one.
    listeners_.notify(
        [this](core::IKnob::Listener& l) { l.valueChanged(static_cast<float>(knob_.getValue())); });
}

void KnobAdapter::sliderDragEnded(juce::Slider*) {
    listeners_.notify([](core::IKnob::Listener& l) { l.dragEnded(); });
}

} // namespace tk::qel
