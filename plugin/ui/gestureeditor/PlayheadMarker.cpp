/*
 * Paints the travelling dot and finds the spot on a path where it belongs.
 */
#include "plugin/ui/gestureeditor/PlayheadMarker.h"

namespace tk::qel {

void paintPlayheadDot(juce::Graphics& g, juce::Point<float> centre, juce::Colour colour) {
    constexpr float kHalo = 18.0f;
    constexpr float kDot = 9.0f;
    g.setColour(colour.withAlpha(static_cast<juce::uint8>(0x2E)));
    g.fillEllipse(juce::Rectangle<float>(kHalo, kHalo).withCentre(centre));
    g.setColour(colour);
    g.fillEllipse(juce::Rectangle<float>(kDot, kDot).withCentre(centre));
}

juce::Point<float> pointAlongPath(const juce::Path& path, float ratio) {
    // The ratio is of length, not of point index: 0.5 on segments of 30 and 10 px lands 20 px
    // along the first.
    return path.getPointAlongPath(ratio * path.getLength());
}

} // namespace tk::qel
