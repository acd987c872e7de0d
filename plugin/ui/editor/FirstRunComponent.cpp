/*
 * Builds the greeting card and places its heading, toggle and button. Painting and layout both
 * take the card from cardBounds(), so the controls stay on the card that is drawn at any window
 * size.
 */
#include "plugin/ui/editor/FirstRunComponent.h"

#include <algorithm>

#include "plugin/ui/editor/OverlayCard.h"
#include "plugin/ui/editor/Style.h"

namespace tk::qel {

FirstRunComponent::FirstRunComponent()
    : heading_("firstRunHeading", "WELCOME TO QEL")
    , sampleToggle_("Start with a few sample gestures")
    , accept_("Start") {
    style::styleSectionTitle(heading_);
    heading_.setJustificationType(juce::Justification::centredLeft);
    // Set without a notification: this is the starting state, not a choice by the user.
    sampleToggle_.setToggleState(true, juce::dontSendNotification);
    sampleToggle_.setTooltip(
        "Fills your first room with gestures that already play, to take apart and learn from.");
    accept_.setTooltip("Close this greeting and open the first room.");
    addAndMakeVisible(heading_);
    addAndMakeVisible(sampleToggle_);
    addAndMakeVisible(accept_);
}

void FirstRunComponent::setVisible(bool visible) {
    juce::Component::setVisible(visible);
    if (visible)
        toFront(false);
}

juce::Rectangle<int> FirstRunComponent::cardBounds() const {
    return centredCardBounds(getWidth(), getHeight(), kCardMaxWidth, kCardHeight);
}

void FirstRunComponent::paint(juce::Graphics& g) {
    paintOverlayCard(g, cardBounds());
}

void FirstRunComponent::resized() {
    const auto card = cardBounds();
    const int x = card.getX() + kInset;
    // A window narrower than the two insets gives zero width instead of a negative one.
    const int inner = std::max(card.getWidth() - 2 * kInset, 0);
    heading_.setBounds(x, card.getY() + kInset, inner, kHeadingHeight);
    sampleToggle_.setBounds(x, card.getY() + kToggleTop, inner, kToggleHeight);
    // Measured from the card's bottom edge: 150 - 20 - 30 puts the button 100 px down, 24 px below
    // the toggle's end at 76.
    accept_.setBounds(x, card.getBottom() - kInset - kButtonHeight, inner, kButtonHeight);
}

} // namespace tk::qel
