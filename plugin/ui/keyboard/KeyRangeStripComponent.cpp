/*
 * Arranges two arrows around a key overview and lays a text readout over the overview's right end.
 * It handles no clicks itself: the accessors expose the children so that others can attach to
 * them.
 */
#include "plugin/ui/keyboard/KeyRangeStripComponent.h"

#include <algorithm>

#include "plugin/ui/editor/Style.h"

namespace tk::qel {

KeyRangeStripComponent::KeyRangeStripComponent() {
    previous_.setTooltip("Move the keys shown one octave down.");
    next_.setTooltip("Move the keys shown one octave up.");
    slotMap_.setTooltip("All 128 keys: a tick marks a key a gesture sits on, the lit band the "
                        "keys on show below. Drag to move that band.");

    readout_.setJustificationType(juce::Justification::centredRight);
    readout_.setColour(juce::Label::textColourId, juce::Colour(style::textHint));
    readout_.setFont(readout_.getFont().withHeight(kReadoutFontHeight));
    // The pointer passes through the readout to the overview beneath it.
    readout_.setInterceptsMouseClicks(false, false);

    // The readout is added after the overview so that it is drawn on top of it.
    addAndMakeVisible(slotMap_);
    addAndMakeVisible(readout_);
    addAndMakeVisible(previous_);
    addAndMakeVisible(next_);
}

void KeyRangeStripComponent::resized() {
    const int w = getWidth();
    const int h = getHeight();
    // The left arrow is served first when space is short: a 30 px strip gives it 22 and the right
    // one 8.
    const int p = std::min(w, kArrowWidth);
    const int n = std::min(w - p, kArrowWidth);
    previous_.setBounds(0, 0, p, h);
    next_.setBounds(w - n, 0, n, h);

    // At 600 px wide the overview gets 600 - 44 - 12 = 544, from 28 to 572.
    const int s = std::max(w - p - n - 2 * kGap, 0);
    slotMap_.setBounds(p + kGap, 0, s, std::max(h, 0));

    const int r = std::min(s, kReadoutWidth);
    // Keeps the width from going negative. In the same 600 px strip the readout is 102 wide from
    // 466 to 568, ending 4 px inside the overview.
    const int readoutWidth = r < 8 ? 0 : r - 8;
    readout_.setBounds(p + s - r + 10, 0, readoutWidth, std::max(h, 0));
}

} // namespace tk::qel
