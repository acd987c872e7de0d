#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tk::qel {

// The room's size in metres ("12.0 m"), a quarter turn anticlockwise, centred
// along the left edge of `area`, in the context's current typeface at
// height 9. Leaves the context's transform, colour and font as they were.
// [message thread]
void drawLeftDimensionLabel(juce::Graphics& g, const juce::Rectangle<float>& area, float metres);

} // namespace tk::qel
