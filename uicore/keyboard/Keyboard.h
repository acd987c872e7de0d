#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <map>
#include <set>

namespace tk::uicore {

// The on-screen piano keyboard: JUCE's keyboard (key geometry, mouse handling,
// the shared key state) drawn flat, with four kinds of per-key decoration the
// views drive: a tint, a marker dot, a playing overlay and one outlined key.
// Every setter repaints the whole keyboard and notifies nobody.
// [message thread]
class Keyboard : public juce::MidiKeyboardComponent {
public:
    enum ColourIds {
        selectionColourId = 0x2003000, // 2-px outline of the selected key
        playingColourId = 0x2003001,   // overlay on keys whose sound is playing
    };

    Keyboard(juce::MidiKeyboardState& keyState,
             juce::KeyboardComponentBase::Orientation keyOrientation);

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

    void resized() override;
    void drawWhiteNote(int key, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                       bool isOver, juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote(int key, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                       bool isOver, juce::Colour noteFillColour) override;
    juce::String getWhiteNoteText(int key) override;

private:
    juce::Colour tinted(int key, juce::Colour fill) const;
    void drawOctaveLabel(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                         juce::Colour colour) const;
    void drawDecorations(int key, juce::Graphics& g, juce::Rectangle<float> area) const;

    std::map<int, juce::Colour> keyColours_;
    std::map<int, juce::Colour> markers_;
    std::set<int> playing_;
    int selection_ = -1;
};

} // namespace tk::uicore
