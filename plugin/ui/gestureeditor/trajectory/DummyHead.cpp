/*
 * Draws parts of a head symbol in one shared style; drawEars builds its shape and passes it to
 * fillAndOutline, which callers can also use for shapes of their own.
 */
#include "plugin/ui/gestureeditor/trajectory/DummyHead.h"

#include "plugin/ui/editor/Style.h"

namespace tk::qel {

namespace {
constexpr float kEarOffset = 8.0f;
constexpr float kEarDiameter = 5.0f;
} // namespace

void fillAndOutline(juce::Graphics& g, const juce::Path& path) {
    if (path.isEmpty())
        return;
    g.setColour(juce::Colour(style::viewFrame));
    g.fillPath(path);
    g.setColour(juce::Colour(style::textHint));
    g.strokePath(path, juce::PathStrokeType(1.0f, juce::PathStrokeType::mitered,
                                            juce::PathStrokeType::butt));
}

void drawEars(juce::Graphics& g, juce::Point<float> centre) {
    const auto radius = kEarDiameter * 0.5f;
    juce::Path ears;
    // Each ear spans 5.5 to 10.5 px from the centre, so a head drawn afterwards can cover the
    // inner part.
    for (const auto dx : {-kEarOffset, kEarOffset})
        ears.addEllipse(centre.x + dx - radius, centre.y - radius, kEarDiameter, kEarDiameter);
    fillAndOutline(g, ears);
}

} // namespace tk::qel
