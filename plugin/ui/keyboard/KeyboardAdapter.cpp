/*
 * Turns key changes of a juce::MidiKeyboardState into noteOn and noteOff calls on the registered
 * listeners, leaving out channel and velocity.
 */
#include "plugin/ui/keyboard/KeyboardAdapter.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::qel {

KeyboardAdapter::KeyboardAdapter(juce::MidiKeyboardState& state)
    : state_(state) {
    subscriptions_.add<juce::MidiKeyboardState::Listener>(state_, this);
}

void KeyboardAdapter::addListener(core::IKeyboard::Listener* listener) {
    listeners_.add(listener);
}

void KeyboardAdapter::removeListener(core::IKeyboard::Listener* listener) {
    listeners_.remove(listener);
}

void KeyboardAdapter::handleNoteOn(juce::MidiKeyboardState*, int, int key, float) {
    // The callback carries no modifiers, so shift is read live, once per key press, and each
    // listener gets the same answer. A release reports no modifier.
    const auto modifier = juce::ModifierKeys::currentModifiers.isShiftDown()
                              ? core::KeyModifier::Shift
                              : core::KeyModifier::None;
    listeners_.notify([key, modifier](core::IKeyboard::Listener& l) { l.noteOn(key, modifier); });
}

void KeyboardAdapter::handleNoteOff(juce::MidiKeyboardState*, int, int key, float) {
    listeners_.notify([key](core::IKeyboard::Listener& l) { l.noteOff(key); });
}

} // namespace tk::qel
