/*
 * Reads and sets a slider for a presenter, and sends each value change, whoever made it, to the
 * registered listeners.
 */
#include "plugin/ui/adapters/SliderAdapter.h"

namespace tk::qel {

SliderAdapter::SliderAdapter(juce::Slider& slider)
    : slider_(slider) {
    subscriptions_.add<juce::Slider::Listener>(slider_, this);
}

float SliderAdapter::getValue() const {
    return static_cast<float>(slider_.getValue());
}

void SliderAdapter::setValue(float value) {
    // Calls sliderValueChanged synchronously, so a listener that calls setValue re-enters here;
    // the recursion ends once the value stays the same.
    slider_.setValue(value, juce::sendNotificationSync);
}

void SliderAdapter::addListener(core::ISlider::Listener* listener) {
    listeners_.add(listener);
}

void SliderAdapter::removeListener(core::ISlider::Listener* listener) {
    listeners_.remove(listener);
}

void SliderAdapter::sliderValueChanged(juce::Slider*) {
    listeners_.notify([this](core::ISlider::Listener& l) {
        l.valueChanged(static_cast<float>(slider_.getValue()));
    });
}

} // namespace tk::qel
