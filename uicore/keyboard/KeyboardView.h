#pragma once

#include "uicore/keyboard/Keyboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore {

// A 48-key window onto the full MIDI range, 28 white keys across, with an
// optional scroll bar below. The window always starts at a white key's edge
// (a black first key hangs over the left edge) and never ends above key 127,
// whichever input moved it. Listeners hear a change message whenever the first
// visible key changes. [message thread]
class KeyboardView : public juce::Component,
                     public juce::ChangeBroadcaster,
                     public juce::ScrollBar::Listener,
                     public juce::ChangeListener {
public:
    static constexpr int kHighestKey = 127;
    static constexpr int kWindowKeys = 48;
    static constexpr int kFirstKeyAtStart = 36;
    static constexpr int kMaxFirstKey = kHighestKey + 1 - kWindowKeys;
    static constexpr int kWhiteKeysAcross = 28;
    static constexpr int kScrollStripHeight = 16;

    explicit KeyboardView(juce::MidiKeyboardState& state);
    ~KeyboardView() override;

    Keyboard& keyboard() { return keyboard_; }
    const Keyboard& keyboard() const { return keyboard_; }
    juce::ScrollBar& scrollBar() { return scrollBar_; }

    void setScrollBarVisible(bool visible);

    int getLowestVisibleKey() const;
    int getHighestVisibleKey() const;
    // Clamps the key so that the whole window lies within the MIDI range.
    void setLowestVisibleKey(int key);

    void resized() override;
    void scrollBarMoved(juce::ScrollBar* bar, double newRangeStart) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    // JUCE's wheel handling inside the keyboard has no limit of its own: this
    // listener hears the wheel right after the keyboard moved and pulls the
    // window back before anything reads or paints it.
    class WheelClamp : public juce::MouseListener {
    public:
        explicit WheelClamp(KeyboardView& owner)
            : owner_(owner) {}
        void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    private:
        KeyboardView& owner_;
    };

    void clampWindow();
    void placeKeys();

    Keyboard keyboard_;
    juce::ScrollBar scrollBar_{false};
    WheelClamp wheelClamp_{*this};
    juce::Rectangle<int> keysArea_;
    bool updating_ = false;
    int lastReportedKey_ = kFirstKeyAtStart;
};

} // namespace tk::uicore
