/*
 * Shows one question or notice at a time over the editor. Both ask and tell go through show, which
 * fills the labels and stores the function to run; tell then hides the cancel button, and that
 * hidden button is what marks a notice for withdraw and for the layout. Either button hides the
 * panel, and the confirm button also runs the stored function.
 */
#include "plugin/ui/editor/ConfirmationComponent.h"

#include <algorithm>
#include <cmath>

#include "plugin/ui/editor/OverlayCard.h"
#include "plugin/ui/editor/Style.h"
#include "uicore/style/Font.h"

namespace tk::qel {

namespace {
// Tops count from the panel's upper edge: title 16 to 34, message 44 to 98, buttons 114 to 140,
// which leaves 16 below in a panel 156 high.
constexpr int kPadding = 16;
constexpr int kTitleHeight = 18;
constexpr int kMessageTop = 44;
constexpr int kMessageHeight = 54;
constexpr int kButtonTop = 114;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 12;

void setButtonText(juce::TextButton& button, const juce::String& text) {
    if (button.getButtonText() != text)
        button.setButtonText(text);
}
} // namespace

ConfirmationComponent::ConfirmationComponent() {
    title_.setJustificationType(juce::Justification::centredLeft);
    style::styleSectionTitle(title_);
    message_.setFont(uicore::getRobotoCondensed());
    message_.setColour(juce::Label::textColourId, juce::Colour(style::textPrimary));
    message_.setJustificationType(juce::Justification::topLeft);

    confirm_.onClick = [this] { confirmClicked(); };
    cancel_.onClick = [this] { cancelClicked(); };

    addAndMakeVisible(title_);
    addAndMakeVisible(message_);
    addAndMakeVisible(confirm_);
    addAndMakeVisible(cancel_);
    setInterceptsMouseClicks(true, true);
    setVisible(false);
}

ConfirmationComponent::~ConfirmationComponent() {
    // The button handlers capture this, so they are cleared before the members go.
    confirm_.onClick = nullptr;
    cancel_.onClick = nullptr;
    onVisibilityChanged = nullptr;
}

void ConfirmationComponent::ask(const juce::String& title, const juce::String& message,
                                const juce::String& confirmText, const juce::String& cancelText,
                                std::function<void()> onConfirm) {
    show(title, message, confirmText, cancelText, std::move(onConfirm));
}

void ConfirmationComponent::tell(const juce::String& title, const juce::String& message,
                                 const juce::String& buttonText) {
    show(title, message, buttonText, {}, nullptr);
    // Must follow show, which makes the button visible; the second layout then centres the
    // remaining one.
    cancel_.setVisible(false);
    resized();
}

void ConfirmationComponent::withdraw(const juce::String& title) {
    // isVisible reads a component's own flag, so a hidden cancel button alone does not tell
    // whether the panel is open.
    if (isVisible() && !cancel_.isVisible() && pending_ == nullptr && title_.getText() == title)
        setVisible(false);
}

void ConfirmationComponent::show(const juce::String& title, const juce::String& message,
                                 const juce::String& confirmText, const juce::String& cancelText,
                                 std::function<void()> onConfirm) {
    title_.setText(title, juce::dontSendNotification);
    message_.setText(message, juce::dontSendNotification);
    setButtonText(confirm_, confirmText);
    setButtonText(cancel_, cancelText);
    // Replacing the function drops that of an open question without running it.
    pending_ = std::move(onConfirm);
    cancel_.setVisible(true);
    // Called directly, because the layout depends on the cancel button and no size change triggers
    // it.
    resized();
    // Has no effect on a panel already open, so replacing its content does not call
    // onVisibilityChanged.
    setVisible(true);
    // false brings the panel to the front without taking keyboard focus.
    toFront(false);
}

void ConfirmationComponent::confirmClicked() {
    // Emptied before it runs, so the function may ask or tell again here.
    auto action = std::move(pending_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    pending_ = nullptr;
    // Hidden before the action runs; the other way round, a panel the action opens would be closed
    // at once.
    setVisible(false);
    if (action)
        action();
}

void ConfirmationComponent::cancelClicked() {
    pending_ = nullptr;
    setVisible(false);
}

juce::Rectangle<int> ConfirmationComponent::panelBounds() const {
    return centredCardBounds(getWidth(), getHeight(), kPanelMaxWidth, kPanelHeight);
}

void ConfirmationComponent::paint(juce::Graphics& g) {
    paintOverlayCard(g, panelBounds());
}

void ConfirmationComponent::resized() {
    const auto panel = panelBounds();
    const int x0 = panel.getX();
    const int y0 = panel.getY();
    // Clamped so that a panel narrower than its two paddings gives no negative width.
    const int inner = std::max(panel.getWidth() - 2 * kPadding, 0);
    title_.setBounds(x0 + kPadding, y0 + kPadding, inner, kTitleHeight);
    message_.setBounds(x0 + kPadding, y0 + kMessageTop, inner, kMessageHeight);
    const int buttonY = y0 + kButtonTop;
    if (cancel_.isVisible()) {
        // Centres the pair: in a panel 420 wide, inner is 388 and the pair 192, so cancel starts
        // at 114 and confirm at 216, leaving 114 on the right.
        const int cancelX = x0 + kPadding + (inner - (2 * kButtonWidth + kButtonGap)) / 2;
        cancel_.setBounds(cancelX, buttonY, kButtonWidth, kButtonHeight);
        confirm_.setBounds(cancelX + kButtonWidth + kButtonGap, buttonY, kButtonWidth,
                           kButtonHeight);
    } else {
        // In a panel 420 wide the single button starts at 16 + 149 = 165.
        confirm_.setBounds(x0 + kPadding + (inner - kButtonWidth) / 2, buttonY, kButtonWidth,
                           kButtonHeight);
    }
}

void ConfirmationComponent::visibilityChanged() {
    if (onVisibilityChanged)
        onVisibilityChanged(isVisible());
}

} // namespace tk::qel
