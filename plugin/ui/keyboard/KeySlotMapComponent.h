#pragma once

#include <functional>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/engine/EngineConstants.h"
#include "core/presenters/keyboard/KeyWindow.h"

namespace tk::qel {

// The overview of all 128 keys: one column per key, a tick on every key a
// gesture sits on, and a lit band over the keys on show. A press or drag
// reports the key under the pointer, not limited to 0..127 (the presenter
// centres the window on it and the keyboard view limits it). [message thread]
class KeySlotMapComponent : public juce::Component, public juce::SettableTooltipClient {
public:
    static constexpr int kKeys = core::kKeyCount;

    KeySlotMapComponent() = default;

    // Told the pointed key on every press and drag step; empty until the
    // key-slot adapter sets it.
    std::function<void(int)> onSlotPointed;
    // The keys that get a tick (any order; duplicates harmless).
    std::vector<int> ticks;
    // The keys on show, both inclusive.
    core::KeyWindow window;

    // The key whose column holds pixel column x.
    int keyAt(int x) const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;

private:
    void point(const juce::MouseEvent& event);
};

} // namespace tk::qel
