/*
 * Plays a toggle that changes only through click on the shared state, since the view side can
 * merely read it and manage listeners.
 */
#pragma once

#include "core/views/IToggle.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeToggleState {
    bool on = false;
    FakeListeners<core::IToggle::Listener> listeners;
    bool destroyed = false;

    // The user clicks: the state flips and every listener hears it.
    void click() {
        // Flip before notifying, so a listener that calls isOn sees the new value.
        on = !on;
        listeners.notify([this](auto& listener) { listener.toggled(on); });
    }
};

class FakeToggle : public core::IToggle, public FakeView<FakeToggleState> {
public:
    bool isOn() const override { return s().on; }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
