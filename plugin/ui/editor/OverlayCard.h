#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The full-window overlays' one look: the whole editor veiled in
// `overlayDim` with a card centred on it. [message thread]
namespace tk::qel {

// A card `height` high and min(round(0.6 × width), maxWidth) wide, centred in
// an area of width × height (integer halves truncated towards zero; a card
// higher than the area reaches beyond its top).
juce::Rectangle<int> centredCardBounds(int width, int height, int maxWidth, int cardHeight);

// Fills the graphics' whole clip with `overlayDim`, then draws `card` as a
// rounded rectangle (corner 6) inset by half a pixel, filled with
// `panelFill` and outlined 1 px in `panelBorder`.
void paintOverlayCard(juce::Graphics& g, juce::Rectangle<int> card);

} // namespace tk::qel
