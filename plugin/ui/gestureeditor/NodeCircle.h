#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tk::qel {

// A node or curve point of the editors: a circle of `diameter` centred on
// `centre`, filled accentBright when it is selected or dragged, otherwise
// filled insetWell and outlined in the curve colour `outline` px thick.
// Leaves the context's colour changed. [message thread]
void paintNodeCircle(juce::Graphics& g, juce::Point<float> centre, float diameter, float outline,
                     bool highlighted);

} // namespace tk::qel
