#pragma once

#include <cstdint>

#include <juce_graphics/juce_graphics.h>

namespace tk::qel {

// The column's panel look: a rounded rectangle (corner radius 6) filled with
// `fill` and outlined 1 px in panelBorder. `area` is already inset by half a
// pixel so that the outline lands on whole pixels. [message thread]
void paintPanel(juce::Graphics& g, const juce::Rectangle<float>& area, std::uint32_t fill);

} // namespace tk::qel
