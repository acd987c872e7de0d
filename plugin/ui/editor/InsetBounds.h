#pragma once

#include <algorithm>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::qel {

// A component's bounds inset by half a pixel, never below zero size: the
// rectangle whose 1-px outline lands exactly on the outer pixels.
inline juce::Rectangle<float> insetBounds(int width, int height) {
    return {0.5f, 0.5f, static_cast<float>(std::max(width - 1, 0)),
            static_cast<float>(std::max(height - 1, 0))};
}

inline juce::Rectangle<float> insetBounds(const juce::Component& component) {
    return insetBounds(component.getWidth(), component.getHeight());
}

} // namespace tk::qel
