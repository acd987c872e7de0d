#include "plugin/ui/editor/TooltipAreaComponent.h"

#include "plugin/ui/adapters/Utf8.h"

namespace tk::qel {

TooltipAreaComponent::TooltipAreaComponent(juce::Component& child, const std::string& tooltip)
    : child_(child) {
    setTooltip(fromUtf8(tooltip));
    addAndMakeVisible(child_);
}

// The child belongs to the owner, which may destroy it after this wrapper.
TooltipAreaComponent::~TooltipAreaComponent() {
    removeChildComponent(&child_);
}

void TooltipAreaComponent::resized() {
    child_.setBounds(getLocalBounds());
}

} // namespace tk::qel
