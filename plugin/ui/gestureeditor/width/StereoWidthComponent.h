#pragma once

#include <vector>

#include "plugin/ui/gestureeditor/CurvePointsComponent.h"
#include "plugin/ui/gestureeditor/PlayheadMarker.h"

namespace tk::qel {

// The stereo-width curve over playback time, normalised to -1..1: each point
// drawn twice, mirrored about the centre line, an upper handle (side "L") and
// a lower one ("R"). Dragging a handle away from the centre widens the
// spread; across it the value turns negative and the channels swap. A time
// axis under the plot reads "0s" and the duration. Click adds a point, drag
// moves a handle, shift-click resets an end point's width or removes an
// interior point. [message thread]
class StereoWidthComponent : public CurvePointsComponent {
public:
    // y clamped to -1..1; fewer than two points become (0, 0), (1, 0).
    void setPoints(const std::vector<juce::Point<float>>& points);
    // Seconds on the time axis; anything not above 0 shows as 0.
    void setDuration(float seconds);
    float getDuration() const { return duration_; }
    PlayheadMarker& getPlayhead() { return playhead_; }
    // Whether the dragged handle is the lower one.
    bool isLowerHandleDragged() const { return draggedLower_; }

    // The plot, inset so that every handle stays inside the view; the "L"
    // and "R" labels beside it and the time axis under it, all clear of
    // any handle.
    juce::Rectangle<float> getPlotArea() const;
    juce::Rectangle<float> getUpperLabelArea() const;
    juce::Rectangle<float> getLowerLabelArea() const;
    juce::Rectangle<float> getTimeAxisArea() const;
    float getCentreY() const;
    juce::Point<float> upperHandle(juce::Point<float> point) const;
    juce::Point<float> lowerHandle(juce::Point<float> point) const;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

private:
    float duration_ = 0.0f;
    bool draggedLower_ = false;
    PlayheadMarker playhead_;
};

} // namespace tk::qel
