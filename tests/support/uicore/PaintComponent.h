#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore::testing {

// The component and its children as they would appear on screen, painted
// into an image of its size (transparent where nothing was drawn).
inline juce::Image paintComponent(juce::Component& component) {
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, true);
    return image;
}

} // namespace tk::uicore::testing
