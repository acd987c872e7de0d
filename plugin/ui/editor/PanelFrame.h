#pragma once

#include <algorithm>

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ui/editor/InsetBounds.h"
#include "plugin/ui/editor/Style.h"

namespace tk::qel {

inline constexpr float kPanelCornerRadius = 6.0f;
// The content of an inspector panel starts this far in from every edge.
inline constexpr int kPanelInset = 4;

// A panel or card: the rounded rectangle over `area` filled with `fill`
// (the panel fill unless told) and outlined 1 px in the panel border.
inline void paintPanelFrame(juce::Graphics& g, juce::Rectangle<float> area,
                            std::uint32_t fill = style::panelFill) {
    g.setColour(juce::Colour(fill));
    g.fillRoundedRectangle(area, kPanelCornerRadius);
    g.setColour(juce::Colour(style::panelBorder));
    g.drawRoundedRectangle(area, kPanelCornerRadius, 1.0f);
}

// The frame over the whole component, inset by half a pixel.
inline void paintPanelFrame(juce::Graphics& g, const juce::Component& component) {
    paintPanelFrame(g, insetBounds(component));
}

// The content area of a panel of the given size: inset on every side, never
// below zero size.
inline juce::Rectangle<int> panelContent(const juce::Component& component) {
    return {kPanelInset, kPanelInset, std::max(component.getWidth() - 2 * kPanelInset, 0),
            std::max(component.getHeight() - 2 * kPanelInset, 0)};
}

} // namespace tk::qel
