/*
 * Fills its whole area with one OpenGL scene component, which it owns.
 */
#include "plugin/ui/observe/ObserveComponent.h"

#include "core/factory/ISceneFactory.h"

namespace tk::qel {

ObserveComponent::ObserveComponent()
    : scene_(core::sceneFactory()) {
    scene_.setTooltip("The room seen from outside, with every sounding gesture drawn along its "
                      "path. Drag to orbit, scroll to zoom.");
    addAndMakeVisible(scene_);
}

// The base is named explicitly because an unqualified call would recurse into this override.
void ObserveComponent::setVisible(bool visible) {
    juce::Component::setVisible(visible);
}

void ObserveComponent::resized() {
    scene_.setBounds(getLocalBounds());
}

} // namespace tk::qel
