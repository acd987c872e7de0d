#pragma once

#include <juce_graphics/juce_graphics.h>

#include "plugin/ui/editor/Style.h"

namespace tk::qel {

// The playhead a path view draws while the editor player sounds: whether it
// shows, where it is (0..1 of the span) and its colour. [message thread]
struct PlayheadMarker {
    bool visible = false;
    float position = 0.0f;
    juce::Colour colour{style::accentBright};
};

// The dot that travels along a path: an 18 px halo in the colour at alpha
// 0x2E, then a 9 px dot in the colour. [message thread]
void paintPlayheadDot(juce::Graphics& g, juce::Point<float> centre, juce::Colour colour);

// The point `ratio` (0..1) of the way along the path, measured with JUCE's
// default tolerance. [message thread]
juce::Point<float> pointAlongPath(const juce::Path& path, float ratio);

} // namespace tk::qel
