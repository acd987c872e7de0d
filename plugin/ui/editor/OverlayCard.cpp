/*
 * Gives the overlays a shared card geometry and a shared way to paint it.
 */
#include "plugin/ui/editor/OverlayCard.h"

#include <algorithm>

#include "plugin/ui/editor/InsetBounds.h"
#include "plugin/ui/editor/PanelFrame.h"
#include "plugin/ui/editor/Style.h"

namespace tk::qel {

namespace {
constexpr float kWidthRatio = 0.6f;
} // namespace

juce::Rectangle<int> centredCardBounds(int width, int height, int maxWidth, int cardHeight) {
    // With maxWidth 420, an area 600 wide gives a card of 360, while one 1000 wide gives 420 at x
    // = 290.
    const int c = std::min(juce::roundToInt(static_cast<float>(width) * kWidthRatio), maxWidth);
    return {(width - c) / 2, (height - cardHeight) / 2, c, cardHeight};
}

void paintOverlayCard(juce::Graphics& g, juce::Rectangle<int> card) {
    // The veil goes first, or it would dim the card as well.
    g.fillAll(juce::Colour(style::overlayDim));
    paintPanelFrame(
        g, insetBounds(card.getWidth(), card.getHeight())
               .translated(static_cast<float>(card.getX()), static_cast<float>(card.getY())));
}

} // namespace tk::qel
