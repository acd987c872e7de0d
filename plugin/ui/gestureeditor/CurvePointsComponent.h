#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uicore/waveform/WaveformRenderer.h"

namespace tk::qel {

// What the motion and the stereo-width editors share: their own copy of a
// curve over playback time (x 0..1, sorted, the ends at 0 and 1), the point
// being dragged, the editable flag, the sound's waveform behind the curve,
// and one report, onPointsChanged, when an edit ends. [message thread]
class CurvePointsComponent : public juce::Component, public juce::SettableTooltipClient {
public:
    // The whole point list after an edit ended.
    std::function<void(const std::vector<juce::Point<float>>&)> onPointsChanged;

    const std::vector<juce::Point<float>>& getPoints() const { return points_; }
    // The index of the point being dragged, -1 when none.
    int getDraggedIndex() const { return dragged_; }
    bool isEditable() const { return editable_; }
    // Refusing edits during a drag ends the drag and reports the points.
    void setEditable(bool editable);
    uicore::WaveformRenderer& getWaveform() { return waveform_; }
    // One or two channels of samples, shared with their owner instead of
    // copied; null or an empty list clears.
    void setWaveformData(std::shared_ptr<const std::vector<std::vector<float>>> channels);

    void mouseUp(const juce::MouseEvent& event) override;
    void resized() override { repaint(); }

protected:
    // Room around a plot for a handle drawn on its edge (a 10 px circle with
    // a 1.5 px outline) and a pixel more, so that no handle touches the edge
    // of the view or the panel frame drawn there.
    static constexpr float kHandleRoom = 7.0f;

    // Sorts by x, puts the ends at x 0 and 1 and cancels a drag unreported;
    // `ends` when fewer than two points are given. Both coordinates are
    // clamped to 0..1, y to yMin..1.
    void replacePoints(std::vector<juce::Point<float>> points, float yMin,
                       const std::vector<juce::Point<float>>& ends);
    // Where a new point at time x goes: never before the first or after the
    // last point.
    std::size_t insertionIndex(float x) const;
    // An interior point's time stays 0.001 inside its neighbours'.
    float clampTime(std::size_t index, float x) const;
    bool isEndPoint(std::size_t index) const { return index == 0 || index + 1 == points_.size(); }
    void reportPoints();
    void paintWaveformBehind(juce::Graphics& g, const juce::Rectangle<float>& plot) const;
    // A 10 px point: filled accentBright when dragged, else an outlined
    // insetWell circle.
    static void paintPoint(juce::Graphics& g, juce::Point<float> centre, bool dragged);

    std::vector<juce::Point<float>> points_;
    int dragged_ = -1;
    bool editable_ = true;
    uicore::WaveformRenderer waveform_;
};

} // namespace tk::qel
