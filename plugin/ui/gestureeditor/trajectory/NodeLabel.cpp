#include "plugin/ui/gestureeditor/trajectory/NodeLabel.h"

#include "plugin/ui/editor/Style.h"

#include <algorithm>
#include <cmath>

namespace tk::qel {

namespace {
constexpr float kNodeTextHeight = 9.0f;
constexpr float kBoxWidth = 24.0f;
constexpr float kGap = 2.0f;
} // namespace

void drawNodeLabel(juce::Graphics& g, juce::Point<float> centre, float radius, int number) {
    g.setColour(juce::Colour(style::textPrimary));
    const auto font = g.getCurrentFont().withHeight(kNodeTextHeight);
    g.setFont(font);
    const juce::String text(number);
    // The box is 24 px wide whatever the number; a wider number overflows it
    // centred, never cut, so the box grows to the text for drawing only.
    const auto box = juce::Rectangle<float>(centre.x - kBoxWidth * 0.5f,
                                            centre.y - radius - kGap - kNodeTextHeight, kBoxWidth,
                                            kNodeTextHeight);
    const auto drawWidth = std::max(kBoxWidth, std::ceil(font.getStringWidthFloat(text)) + 2.0f);
    g.drawText(text, box.withSizeKeepingCentre(drawWidth, kNodeTextHeight),
               juce::Justification::centred, false);
}

} // namespace tk::qel
