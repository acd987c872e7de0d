#include "plugin/ui/editor/RoomInUseComponent.h"

#include <algorithm>

#include "plugin/ui/editor/OverlayCard.h"
#include "plugin/ui/editor/Style.h"
#include "uicore/style/Font.h"

namespace tk::qel {

namespace {

constexpr const char* kTitle = "ROOM IN USE";
constexpr const char* kMessage =
    "The room this instance uses is already open elsewhere - in another instance of QEL, "
    "possibly in another DAW session or another application. This instance stays silent. "
    "Close the room there, then reload this session.";
// The standalone application has no session to reload: it opens its last
// room again when it starts.
constexpr const char* kStandaloneMessage =
    "The room this window uses is already open elsewhere - in another instance of QEL, "
    "possibly in a DAW session or another QEL window. This window stays silent. "
    "Close the room there, then quit QEL and start it again.";
constexpr int kPadding = 16;
constexpr int kTitleHeight = 18;
constexpr int kMessageTop = 44;
constexpr int kMessageHeight = 72;

} // namespace

RoomInUseComponent::RoomInUseComponent(Host host) {
    title_.setText(kTitle, juce::dontSendNotification);
    title_.setJustificationType(juce::Justification::centredLeft);
    style::styleSectionTitle(title_);
    message_.setText(host == Host::standaloneApplication ? kStandaloneMessage : kMessage,
                     juce::dontSendNotification);
    message_.setFont(uicore::getRobotoCondensed());
    message_.setColour(juce::Label::textColourId, juce::Colour(style::textPrimary));
    message_.setJustificationType(juce::Justification::topLeft);
    addAndMakeVisible(title_);
    addAndMakeVisible(message_);
}

juce::Rectangle<int> RoomInUseComponent::cardBounds() const {
    return centredCardBounds(getWidth(), getHeight(), kCardMaxWidth, kCardHeight);
}

void RoomInUseComponent::paint(juce::Graphics& g) {
    paintOverlayCard(g, cardBounds());
}

void RoomInUseComponent::resized() {
    const auto card = cardBounds();
    const int inner = std::max(card.getWidth() - 2 * kPadding, 0);
    title_.setBounds(card.getX() + kPadding, card.getY() + kPadding, inner, kTitleHeight);
    message_.setBounds(card.getX() + kPadding, card.getY() + kMessageTop, inner, kMessageHeight);
}

} // namespace tk::qel
