/*
 * Lets a test play the keyboard: press and release become noteOn and noteOff for the listeners
 * registered through the fake. Held keys are not tracked, so a release without a press, or a
 * repeated press, is reported like any other.
 */
#pragma once

#include "core/presenters/keyboard/IKeyboard.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeKeyboardState {
    FakeListeners<core::IKeyboard::Listener> listeners;
    bool destroyed = false;

    // The user presses a key, with or without shift.
    void press(int key, core::KeyModifier modifier = core::KeyModifier::None) {
        listeners.notify([key, modifier](auto& listener) { listener.noteOn(key, modifier); });
    }
    // The user releases it.
    void release(int key) {
        // noteOff carries no modifier, so shifted and plain presses end alike.
        listeners.notify([key](auto& listener) { listener.noteOff(key); });
    }
};

class FakeKeyboard : public core::IKeyboard, public FakeView<FakeKeyboardState> {
public:
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
