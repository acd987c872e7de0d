#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"
#include "plugin/ui/adapters/AdapterListeners.h"

namespace tk::qel {

// Any juce::Button (icon, text or toggle button) as a presenter's button.
// setToggleState only shows the state: no listener hears a click. The button
// must outlive the adapter. [message thread]
class ButtonAdapter final : public core::IButton, private juce::Button::Listener {
public:
    explicit ButtonAdapter(juce::Button& button);
    ButtonAdapter(const ButtonAdapter&) = delete;
    ButtonAdapter& operator=(const ButtonAdapter&) = delete;

    void setEnabled(bool enabled) override;
    void setToggleState(bool on) override;
    void addListener(core::IButton::Listener* listener) override;
    void removeListener(core::IButton::Listener* listener) override;

private:
    void buttonClicked(juce::Button*) override;

    juce::Button& button_;
    AdapterListeners<core::IButton::Listener> listeners_;
    // Last, so that it unregisters before the listeners go.
    core::Subscriptions subscriptions_;
};

} // namespace tk::qel
