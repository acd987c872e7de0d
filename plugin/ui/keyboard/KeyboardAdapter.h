#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "core/presenters/keyboard/IKeyboard.h"
#include "core/values/Subscriptions.h"
#include "plugin/ui/adapters/AdapterListeners.h"

namespace tk::qel {

// The editor's on-screen key state as a presenter's keyboard: a key going
// down is a noteOn (Shift when the shift key is held then), a key going up a
// noteOff. Only the on-screen keyboard drives that state, so these are the
// user's clicks. The state must outlive the adapter. [message thread]
class KeyboardAdapter final : public core::IKeyboard, private juce::MidiKeyboardState::Listener {
public:
    explicit KeyboardAdapter(juce::MidiKeyboardState& state);
    KeyboardAdapter(const KeyboardAdapter&) = delete;
    KeyboardAdapter& operator=(const KeyboardAdapter&) = delete;

    void addListener(core::IKeyboard::Listener* listener) override;
    void removeListener(core::IKeyboard::Listener* listener) override;

private:
    void handleNoteOn(juce::MidiKeyboardState*, int channel, int key, float velocity) override;
    void handleNoteOff(juce::MidiKeyboardState*, int channel, int key, float velocity) override;

    juce::MidiKeyboardState& state_;
    AdapterListeners<core::IKeyboard::Listener> listeners_;
    // Last, so that it unregisters before the listeners go.
    core::Subscriptions subscriptions_;
};

} // namespace tk::qel
