/*
 * Lays a title and an explanation on a centred card over a veil. The texts are fixed at
 * construction, and paint() and resized() each work out the card anew from the current size, so no
 * geometry is stored that could go stale.
 */
#include "plugin/ui/editor/NoticeCover.h"

#include <algorithm>

#include "plugin/ui/editor/OverlayCard.h"
#include "plugin/ui/editor/Style.h"
#include "uicore/style/Font.h"

namespace tk::qel {

namespace {

constexpr int kCoverPadding = 16;
constexpr int kCoverTitleHeight = 18;
constexpr int kCoverMessageTop = 44;
// The message spans 44 to 116, which leaves exactly the 16 px padding at the foot of the 132 px
// card. A longer text needs both this and kCardHeight raised.
constexpr int kCoverMessageHeight = 72;

} // namespace

NoticeCover::NoticeCover(const juce::String& title, const juce::String& message) {
    title_.setText(title, juce::dontSendNotification);
    title_.setJustificationType(juce::Justification::centredLeft);
    style::styleSectionTitle(title_);
    message_.setText(message, juce::dontSendNotification);
    message_.setFont(uicore::getRobotoCondensed());
    message_.setColour(juce::Label::textColourId, juce::Colour(style::textPrimary));
    message_.setJustificationType(juce::Justification::topLeft);
    addAndMakeVisible(title_);
    addAndMakeVisible(message_);
}

juce::Rectangle<int> NoticeCover::cardBounds() const {
    return centredCardBounds(getWidth(), getHeight(), kCardMaxWidth, kCardHeight);
}

void NoticeCover::paint(juce::Graphics& g) {
    paintOverlayCard(g, cardBounds());
}

void NoticeCover::resized() {
    const auto card = cardBounds();
    // Stays at zero when the card is narrower than its two paddings.
    const int inner = std::max(card.getWidth() - 2 * kCoverPadding, 0);
    title_.setBounds(card.getX() + kCoverPadding, card.getY() + kCoverPadding, inner,
                     kCoverTitleHeight);
    message_.setBounds(card.getX() + kCoverPadding, card.getY() + kCoverMessageTop, inner,
                       kCoverMessageHeight);
}

} // namespace tk::qel
