#pragma once

#include "uicore/waveform/WaveformRenderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tk::uicore {

// Draws a sound's amplitude with a playhead and, when its owner allows it,
// lets the user pick part of the sound (a selection, in ratios 0…1 of the
// width) and drag a fade-in and a fade-out inside that selection by two
// handles at the top. Edits are reported through the two callbacks with plain
// values, smaller end first. [message thread]
class Waveform : public juce::Component {
public:
    enum ColourIds {
        backgroundColourId = 0x2005000,
        outlineColourId = 0x2005001,
        waveformColourId = 0x2005002,
        playheadColourId = 0x2005003,
        selectionColourId = 0x2005004,
        fadeColourId = 0x2005005,
        emptyTextColourId = 0x2005006,
    };

    enum class SelectionHit { none = 0, leftEdge = 1, rightEdge = 2, body = 3 };

    // The text its owners show while the sound is still being read.
    static constexpr const char* kLoadingText = "Loading the sound...";

    std::function<void(float start, float end)> onSelectionChanged;
    std::function<void(float fadeIn, float fadeOut)> onFadeChanged;

    Waveform();

    // One vector per channel; one or two channels are drawn.
    void setWaveformData(const std::vector<std::vector<float>>& channels);
    // The same, sharing the channels without a copy (null for none).
    void setWaveformData(std::shared_ptr<const std::vector<std::vector<float>>> channels);
    // The same, drawing only the values [begin, end) of every channel: a
    // zoomed part of a long sound, never copied.
    void setWaveformData(std::shared_ptr<const std::vector<std::vector<float>>> channels,
                         std::int64_t begin, std::int64_t end);
    // The channels of which getWaveformRange() is drawn (an empty list for none).
    const std::vector<std::vector<float>>& getWaveformData() const {
        return renderer_.getWaveformData();
    }
    // The values [first, second) of the first channel that are drawn.
    std::pair<std::int64_t, std::int64_t> getWaveformRange() const {
        return renderer_.getWaveformRange();
    }
    // The text shown without data ("No audio file selected" until set).
    void setEmptyText(const juce::String& text);
    const juce::String& getEmptyText() const { return emptyText_; }
    void setPlayheadPosition(float ratio);
    void setPlayheadVisibility(bool visible);
    float getPlayheadPosition() const { return renderer_.getPlayheadPosition(); }
    bool isPlayheadVisible() const { return renderer_.isPlayheadVisible(); }

    void setSelectionEnabled(bool enabled);
    // A click without a drag keeps the selection instead of clearing it.
    void setSelectionPersistent(bool persistent);
    void setSelection(float a, float b);
    void clearSelection();

    void setFadeEnabled(bool enabled);
    // Fade lengths as fractions of the selection; their sum never exceeds 1.
    void setFade(float fadeIn, float fadeOut);

    bool hasSelection() const { return hasSelection_; }
    float getSelectionStart() const { return std::min(selectionStart_, selectionEnd_); }
    float getSelectionEnd() const { return std::max(selectionStart_, selectionEnd_); }
    float getFadeIn() const { return fadeIn_; }
    float getFadeOut() const { return fadeOut_; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    enum class FadeDrag { none = 0, fadeIn = 1, fadeOut = 2, undecided = 3 };
    enum class DragMode { none = 0, pressedOutside = 1, drawing = 2, resizing = 3, moving = 4 };

    float ratioAt(int x) const;
    float leftPx() const { return getSelectionStart() * static_cast<float>(getWidth()); }
    float rightPx() const { return getSelectionEnd() * static_cast<float>(getWidth()); }
    int fadeHandleAt(int x, int y) const;
    SelectionHit selectionHitAt(int x, int y) const;
    bool isSelectionMovable() const;
    void setHovered(SelectionHit hit);
    float movedStart(int x) const;
    void reportSelection();
    void reportFades();

    WaveformRenderer renderer_;
    juce::String emptyText_;
    bool selectionEnabled_ = false;
    bool selectionPersistent_ = false;
    float selectionStart_ = 0.0f;
    float selectionEnd_ = 0.0f;
    bool hasSelection_ = false;
    bool fadesEnabled_ = false;
    float fadeIn_ = 0.0f;
    float fadeOut_ = 0.0f;
    FadeDrag fadeDrag_ = FadeDrag::none;
    SelectionHit hovered_ = SelectionHit::none;
    DragMode dragMode_ = DragMode::none;
    float grabOffset_ = 0.0f;
    float moveLength_ = 0.0f;
    float anchor_ = 0.0f;
};

} // namespace tk::uicore
