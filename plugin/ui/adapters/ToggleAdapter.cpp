#include "plugin/ui/adapters/ToggleAdapter.h"

namespace tk::qel {

ToggleAdapter::ToggleAdapter(juce::Button& button)
    : button_(button) {
    button_.addListener(this);
}

ToggleAdapter::~ToggleAdapter() {
    button_.removeListener(this);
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
    listeners_.notify([this](core::IToggle::Listener& l) { l.toggled(button_.getToggleState()); });
}

} // namespace tk::qel
