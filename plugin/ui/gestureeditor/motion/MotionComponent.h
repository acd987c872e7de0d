#pragma once

#include <vector>

#include "plugin/ui/gestureeditor/CurvePointsComponent.h"

namespace tk::qel {

// The motion curve: playback time left to right, position along the path
// bottom to top, straight lines between points whose ends sit at time 0 and
// 1. Behind it the sound's waveform, a guide at the path position of every
// trajectory node (numbered in a column left of the plot) and, while the
// editor player sounds, the playhead. Every handle, the end points' too,
// lies whole inside the view and clear of the numbers. Click adds a point
// (between the ends), drag moves it, shift-click removes an interior one.
// [message thread]
class MotionComponent : public CurvePointsComponent {
public:
    // Fewer than two points become (0, 0), (1, 1).
    void setPoints(const std::vector<juce::Point<float>>& points);
    const std::vector<float>& getReferenceLines() const { return referenceLines_; }
    // Path fractions, each clamped to 0..1.
    void setReferenceLines(const std::vector<float>& fractions);
    // The plot area in view pixels.
    juce::Rectangle<float> getPlotArea() const;
    // Where the number of a guide at path fraction `fraction` is drawn.
    juce::Rectangle<float> getNumberArea(float fraction) const;
    juce::Point<float> pointPixel(juce::Point<float> point) const;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

private:
    juce::Point<float> toPoint(juce::Point<float> pixel) const;

    std::vector<float> referenceLines_;
};

} // namespace tk::qel
