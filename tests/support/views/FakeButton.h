#pragma once

#include <vector>

#include "core/views/IButton.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeButtonState {
    std::vector<bool> enabledCalls; // every setEnabled, in order
    std::vector<bool> toggleStates; // every setToggleState, in order
    bool enabled = true;
    FakeListeners<core::IButton::Listener> listeners;
    bool destroyed = false;

    // The user clicks: every listener hears clicked() once, unless the button
    // is disabled.
    void click() {
        if (enabled)
            listeners.notify([](auto& listener) { listener.clicked(); });
    }
};

// The setters record and report nothing.
class FakeButton : public core::IButton, public FakeView<FakeButtonState> {
public:
    void setEnabled(bool enabled) override {
        s().enabledCalls.push_back(enabled);
        s().enabled = enabled;
    }
    void setToggleState(bool on) override { s().toggleStates.push_back(on); }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
