#include "plugin/ui/observe/ObserveComponent.h"

namespace tk::qel {

void ObserveComponent::setVisible(bool visible) {
    juce::Component::setVisible(visible);
}

void ObserveComponent::resized() {
    for (auto* child : getChildren())
        child->setBounds(getLocalBounds());
}

} // namespace tk::qel
