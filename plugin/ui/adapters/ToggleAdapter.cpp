/*
 * Reads a button's toggle state for a presenter and reports it to the registered listeners on
 * every click.
 */
#include "plugin/ui/adapters/ToggleAdapter.h"

namespace tk::qel {

ToggleAdapter::ToggleAdapter(juce::Button& button)
    : button_(button) {
    subscriptions_.add<juce::Button::Listener>(button_, this);
}

bool ToggleAdapter::isOn() const {
    return button_.getToggleState();
}

void ToggleAdapter::addListener(core::IToggle::Listener* listener) {
    listeners_.add(listener);
}

void ToggleAdapter::removeListener(core::IToggle::Listener* listener) {
    listeners_.remove(listener);
}

void ToggleAdapter::buttonClicked(juce::Button*) {
    // JUCE flips a click-toggling button before this callback, so the state read is already the
    // new one.
    listeners_.notify([this](core::IToggle::Listener& l) { l.toggled(button_.getToggleState()); });
}

} // namespace tk::qel
