/*
 * Exposes a component's visible flag as a readable, settable value and relays JUCE's visibility
 * callback to the registered listeners.
 */
#include "plugin/ui/adapters/ComponentVisibilityAdapter.h"

namespace tk::qel {

ComponentVisibilityAdapter::ComponentVisibilityAdapter(juce::Component& component)
    : component_(component) {
    component_.addComponentListener(this);
}

ComponentVisibilityAdapter::~ComponentVisibilityAdapter() {
    // Runs before listeners_ is destroyed, so no callback can reach a dead set.
    component_.removeComponentListener(this);
}

void ComponentVisibilityAdapter::set(bool visible) {
    // Listeners are not notified here: a real change makes JUCE call componentVisibilityChanged
    // before setVisible returns.
    component_.setVisible(visible);
}

bool ComponentVisibilityAdapter::get() const {
    return component_.isVisible();
}

void ComponentVisibilityAdapter::addListener(core::IValue<bool>::Listener* listener) {
    listeners_.add(listener);
}

void ComponentVisibilityAdapter::removeListener(core::IValue<bool>::Listener* listener) {
    listeners_.remove(listener);
}

void ComponentVisibilityAdapter::componentVisibilityChanged(juce::Component&) {
    listeners_.notify(
        [this](core::IValue<bool>::Listener& l) { l.valueChanged(component_.isVisible()); });
}

} // namespace tk::qel
