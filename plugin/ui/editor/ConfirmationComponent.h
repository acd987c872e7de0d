#pragma once

#include <functional>

#include "uicore/buttons/ReleasingButton.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::qel {

// The in-editor ask-and-tell panel: dims whatever lies beneath it and shows
// a centred panel with a title, a message and one button (a notice) or two
// (a question whose function runs only on confirmation). While shown it
// takes every click in its area. Starts hidden; the owner sizes it to its
// whole area. [message thread]
class ConfirmationComponent : public juce::Component {
public:
    static constexpr int kPanelMaxWidth = 420;
    static constexpr int kPanelHeight = 156;

    ConfirmationComponent();
    ~ConfirmationComponent() override;

    // Told the new visibility whenever it changes.
    std::function<void(bool)> onVisibilityChanged;

    // Shows a question; any question still open is dropped unanswered.
    void ask(const juce::String& title, const juce::String& message,
             const juce::String& confirmText, const juce::String& cancelText,
             std::function<void()> onConfirm);
    // Shows a notice with one button; any question still open is dropped.
    void tell(const juce::String& title, const juce::String& message,
              const juce::String& buttonText);
    // Hides the panel while it shows a notice of this title; a question, or
    // a notice of another title, stays.
    void withdraw(const juce::String& title);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    // The panel's rectangle in this component.
    juce::Rectangle<int> panelBounds() const;

    juce::Label& titleLabel() noexcept { return title_; }
    juce::Label& messageLabel() noexcept { return message_; }
    juce::TextButton& confirmButton() noexcept { return confirm_; }
    juce::TextButton& cancelButton() noexcept { return cancel_; }

private:
    void show(const juce::String& title, const juce::String& message,
              const juce::String& confirmText, const juce::String& cancelText,
              std::function<void()> onConfirm);
    void confirmClicked();
    void cancelClicked();

    juce::Label title_;
    juce::Label message_;
    uicore::ReleasingButton<juce::TextButton> confirm_;
    uicore::ReleasingButton<juce::TextButton> cancel_;
    std::function<void()> pending_;
};

} // namespace tk::qel
