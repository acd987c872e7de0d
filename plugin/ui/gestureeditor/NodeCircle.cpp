/*
 * Draws one node through the caller's graphics context, in one of two looks that share the same
 * bounding square.
 */
#include "plugin/ui/gestureeditor/NodeCircle.h"

#include "plugin/ui/editor/Style.h"

namespace tk::qel {

void paintNodeCircle(juce::Graphics& g, juce::Point<float> centre, float diameter, float outline,
                     bool highlighted) {
    const auto circle = juce::Rectangle<float>(diameter, diameter).withCentre(centre);
    if (highlighted) {
        g.setColour(juce::Colour(style::accentBright));
        g.fillEllipse(circle);
        return;
    }
    g.setColour(juce::Colour(style::insetWell));
    g.fillEllipse(circle);
    // The stroke is centred on the circle's edge, so half of `outline` reaches outside `diameter`.
    g.setColour(juce::Colour(style::curve));
    g.drawEllipse(circle, outline);
}

} // namespace tk::qel
