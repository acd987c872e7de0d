/*
 * Relays each click JUCE reports for one button to the registered listeners, and passes enabled
 * and toggle state the other way, to the button.
 */
#include "plugin/ui/adapters/ButtonAdapter.h"

namespace tk::qel {

ButtonAdapter::ButtonAdapter(juce::Button& button)
    : button_(button) {
    subscriptions_.add<juce::Button::Listener>(button_, this);
}

void ButtonAdapter::setEnabled(bool enabled) {
    button_.setEnabled(enabled);
}

void ButtonAdapter::setToggleState(bool on) {
    // Without dontSendNotification JUCE would report the change as a click.
    button_.setToggleState(on, juce::dontSendNotification);
}

void ButtonAdapter::addListener(core::IButton::Listener* listener) {
    listeners_.add(listener);
}

void ButtonAdapter::removeListener(core::IButton::Listener* listener) {
    listeners_.remove(listener);
}

void ButtonAdapter::buttonClicked(juce::Button*) {
    listeners_.notify([](core::IButton::Listener& l) { l.clicked(); });
}

} // namespace tk::qel
