/*
 * Keeps a curve's points in time order and reports the whole list when an edit ends. replacePoints
 * sorts and pins an incoming list, and the index and time limits computed here let an editor add
 * or move a point without breaking that order. Release and a refusal of edits both clear the drag
 * before they report, so a listener that calls back finds no drag in progress.
 */
#include "plugin/ui/gestureeditor/CurvePointsComponent.h"

#include <algorithm>
#include <utility>

#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gestureeditor/NodeCircle.h"

namespace tk::qel {

namespace {
constexpr float kNeighbourGap = 0.001f;
constexpr float kPointDiameter = 10.0f;
} // namespace

void CurvePointsComponent::setEditable(bool editable) {
    if (editable == editable_)
        return;
    editable_ = editable;
    if (!editable && dragged_ >= 0) {
        dragged_ = -1;
        reportPoints();
        repaint();
    }
}

void CurvePointsComponent::setWaveformData(
    std::shared_ptr<const std::vector<std::vector<float>>> channels) {
    waveform_.setWaveformData(std::move(channels));
    repaint();
}

void CurvePointsComponent::mouseUp(const juce::MouseEvent&) {
    if (!editable_ || dragged_ < 0)
        return;
    dragged_ = -1;
    reportPoints();
    repaint();
}

void CurvePointsComponent::replacePoints(std::vector<juce::Point<float>> points, float yMin,
                                         const std::vector<juce::Point<float>>& ends) {
    if (points.size() < 2) {
        points = ends;
    } else {
        for (auto& p : points)
            p = {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, yMin, 1.0f)};
        // Stable, so points that share an x keep their given order and a vertical step is not
        // turned round.
        std::stable_sort(points.begin(), points.end(),
                         [](const auto& a, const auto& b) { return a.x < b.x; });
        points.front().x = 0.0f;
        points.back().x = 1.0f;
    }
    points_ = std::move(points);
    dragged_ = -1;
    repaint();
}

// With points at x 0, 0.5 and 1, x 0.7 stops at index 2, before the last point; an empty list
// gives 0.
std::size_t CurvePointsComponent::insertionIndex(float x) const {
    std::size_t index = 1;
    while (index < points_.size() && points_[index].x < x)
        ++index;
    return std::min(index, points_.empty() ? std::size_t{0} : points_.size() - 1);
}

// Needs an interior index, since both neighbours are read. Between neighbours at 0.2 and 0.5, x
// 0.7 becomes 0.499.
float CurvePointsComponent::clampTime(std::size_t index, float x) const {
    x = std::clamp(x, 0.0f, 1.0f);
    const float lower = points_[index - 1].x + kNeighbourGap;
    const float upper = points_[index + 1].x - kNeighbourGap;
    return x < lower ? lower : std::min(x, upper);
}

void CurvePointsComponent::reportPoints() {
    if (onPointsChanged) {
        // A copy: the listener may replace the points while it runs.
        const auto points = points_;
        onPointsChanged(points);
    }
}

void CurvePointsComponent::paintWaveformBehind(juce::Graphics& g,
                                               const juce::Rectangle<float>& plot) const {
    waveform_.paintWaveform(
        g, plot, juce::Colour(style::waveformCyan).withAlpha(static_cast<juce::uint8>(0x4C)));
}

void CurvePointsComponent::paintPoint(juce::Graphics& g, juce::Point<float> centre, bool dragged) {
    paintNodeCircle(g, centre, kPointDiameter, 1.5f, dragged);
}

} // namespace tk::qel
