#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <map>
#include <set>

namespace tk::uicore {

// The on-screen piano keyboard: JUCE's keyboard (key geometry, mouse handling,
// the shared key state) drawn flat, with four kinds of per-key decoration the
// views drive: a tint, a marker dot, a playing overlay and one outlined key.
// Every setter repaints the whole keyboard and notifies nobody.
//
// JUCE's keyboard looks at its key state 20 times a second, for states that
// other threads change; here that look is taken only after a change of the
// state, so an untouched keyboard sets no timer going. [message thread]
class Keyboard : public juce::MidiKeyboardComponent {
public:
    enum ColourIds {
        selectionColourId = 0x2003000, // 2-px outline of the selected key
        playingColourId = 0x2003001,   // overlay on keys whose sound is playing
    };

    Keyboard(juce::MidiKeyboardState& keyState,
             juce::KeyboardComponentBase::Orientation keyOrientation);
    ~Keyboard() override;
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    void setColor(int key, juce::Colour colour);
    void clearColor(int key);
    void clearColors();

    void setMarker(int key, juce::Colour colour);
    void clearMarker(int key);
    void clearMarkers();

    // -1 outlines no key.
    void setSelection(int key);
    int getSelection() const { return selection_; }

    void setPlaying(int key, bool playing);
    bool isPlaying(int key) const { return playing_.count(key) != 0; }

    void resized() override;
    void drawWhiteNote(int key, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                       bool isOver, juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote(int key, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                       bool isOver, juce::Colour noteFillColour) override;
    juce::String getWhiteNoteText(int key) override;
    // JUCE's look at the key state; its timer runs again at the next change.
    void timerCallback() override;
    // Whether JUCE's look at the key state is due.
    bool isKeyStateCheckDue() const;

private:
    // Starts JUCE's look at the key state when the state changes (after
    // JUCE's own listener, which marks what changed).
    class StateChanges final : public juce::MidiKeyboardState::Listener {
    public:
        explicit StateChanges(Keyboard& owner)
            : owner_(owner) {}
        void handleNoteOn(juce::MidiKeyboardState*, int, int, float) override {
            owner_.keyStateTimer().startTimerHz(kKeyStateCheckHz);
        }
        void handleNoteOff(juce::MidiKeyboardState*, int, int, float) override {
            owner_.keyStateTimer().startTimerHz(kKeyStateCheckHz);
        }

    private:
        Keyboard& owner_;
    };

    // JUCE's own rate for the look.
    static constexpr int kKeyStateCheckHz = 20;
    // The timer JUCE's keyboard keeps as a private base.
    juce::Timer& keyStateTimer();
    const juce::Timer& keyStateTimer() const;

    juce::Colour tinted(int key, juce::Colour fill) const;
    void drawOctaveLabel(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                         juce::Colour colour) const;
    void drawDecorations(int key, juce::Graphics& g, juce::Rectangle<float> area) const;

    std::map<int, juce::Colour> keyColours_;
    std::map<int, juce::Colour> markers_;
    std::set<int> playing_;
    int selection_ = -1;
    juce::MidiKeyboardState& keyState_;
    StateChanges stateChanges_{*this};
};

} // namespace tk::uicore
