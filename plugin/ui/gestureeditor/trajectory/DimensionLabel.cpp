/*
 * Writes a length as vertical text just inside the left edge of an area, by rotating the context
 * around the text's centre.
 */
#include "plugin/ui/gestureeditor/trajectory/DimensionLabel.h"

#include "plugin/ui/editor/Style.h"

namespace tk::qel {

namespace {
constexpr float kTextHeight = 9.0f;
// 3 px of clearance plus half the text height, 7.5 in all, so the turned text covers 3 to 12 px
// from the edge.
constexpr float kEdgeOffset = 3.0f + kTextHeight * 0.5f;
} // namespace

void drawLeftDimensionLabel(juce::Graphics& g, const juce::Rectangle<float>& area, float metres) {
    const juce::Graphics::ScopedSaveState saved(g);
    const auto px = area.getX() + kEdgeOffset;
    const auto py = area.getY() + area.getHeight() * 0.5f;
    g.addTransform(juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi, px, py));
    g.setColour(juce::Colour(style::textSecondary));
    g.setFont(g.getCurrentFont().withHeight(kTextHeight));
    // Laid out unrotated, so the box's width is the area's height; the quarter turn then makes it
    // run along the edge.
    g.drawText(juce::String(metres, 1) + " m",
               juce::Rectangle<float>(px - area.getHeight() * 0.5f, py - kTextHeight * 0.5f,
                                      area.getHeight(), kTextHeight),
               juce::Justification::centred, false);
}

} // namespace tk::qel
