#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tk::qel {

// One shape of the listener's head: filled in viewFrame, outlined 1 px in
// textHint. Leaves the context's colour changed. [message thread]
void fillAndOutline(juce::Graphics& g, const juce::Path& path);

// The listener's two ears, circles of diameter 5 eight pixels either side of
// `centre`. [message thread]
void drawEars(juce::Graphics& g, juce::Point<float> centre);

} // namespace tk::qel
