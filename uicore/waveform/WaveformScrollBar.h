#pragma once

#include "uicore/waveform/WaveformRenderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace tk::uicore {

// An overview of a whole sound with a view thumb over it: the part the main
// waveform shows, as ratios 0…1 of the whole. Dragging the thumb's body moves
// the view, dragging an edge zooms, a click beside a movable thumb centres it
// there, and a view too wide to move is replaced by sweeping a rubber band.
// A marked range (the part being kept) is drawn under the thumb. Only mouse
// gestures report through `onViewChanged`. [message thread]
class WaveformScrollBar : public juce::Component {
public:
    enum ColourIds {
        backgroundColourId = 0x2007000,
        outlineColourId = 0x2007001,
        waveformColourId = 0x2007002,
        thumbColourId = 0x2007003,
        markedRangeColourId = 0x2007004,
    };

    enum class ThumbHit { none = 0, leftEdge = 1, rightEdge = 2, body = 3 };

    static constexpr float kMinViewLength = 0.002f;

    std::function<void(float start, float end)> onViewChanged;

    WaveformScrollBar();

    void setWaveformData(const std::vector<std::vector<float>>& channels);
    // The same, sharing the channels without a copy (null for none).
    void setWaveformData(std::shared_ptr<const std::vector<std::vector<float>>> channels);
    // Ends in either order; clamped to the whole and to the minimum length.
    // Never reports.
    void setView(float a, float b);
    void setMarkedRange(float a, float b);

    float getViewStart() const { return viewStart_; }
    float getViewEnd() const { return viewEnd_; }

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    float ratioAt(int x) const;
    bool isMovable() const;
    ThumbHit thumbHitAt(int x) const;
    void setHovered(ThumbHit hit);
    void setViewFrom(float start, float length);
    void dragTo(float ratio);

    WaveformRenderer renderer_;
    float viewStart_ = 0.0f;
    float viewEnd_ = 1.0f;
    float markedStart_ = 0.0f;
    float markedEnd_ = 0.0f;
    ThumbHit hovered_ = ThumbHit::none;
    ThumbHit dragMode_ = ThumbHit::none;
    bool rubberBandPending_ = false;
    float rubberAnchor_ = 0.0f;
    float grabOffset_ = 0.0f;
    float lengthAtStart_ = 0.0f;
};

} // namespace tk::uicore
