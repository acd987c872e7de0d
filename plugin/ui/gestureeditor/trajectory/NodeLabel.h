#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tk::qel {

// A path node's number, centred in a 24 x 9 box whose bottom edge lies 2 px
// above the node's circle, in textPrimary at height 9 of the context's current
// typeface. Leaves the context's colour and font changed. [message thread]
void drawNodeLabel(juce::Graphics& g, juce::Point<float> centre, float radius, int number);

} // namespace tk::qel
