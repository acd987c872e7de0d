#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/values/Subscriptions.h"
#include "core/views/IToggle.h"
#include "plugin/ui/adapters/AdapterListeners.h"

namespace tk::qel {

// A toggle juce::Button as a presenter's check box: every click reports the
// state the click left. The button must outlive the adapter. [message thread]
class ToggleAdapter final : public core::IToggle, private juce::Button::Listener {
public:
    explicit ToggleAdapter(juce::Button& button);
    ToggleAdapter(const ToggleAdapter&) = delete;
    ToggleAdapter& operator=(const ToggleAdapter&) = delete;

    bool isOn() const override;
    void addListener(core::IToggle::Listener* listener) override;
    void removeListener(core::IToggle::Listener* listener) override;

private:
    void buttonClicked(juce::Button*) override;

    juce::Button& button_;
    AdapterListeners<core::IToggle::Listener> listeners_;
    // Last, so that it unregisters before the listeners go.
    core::Subscriptions subscriptions_;
};

} // namespace tk::qel
