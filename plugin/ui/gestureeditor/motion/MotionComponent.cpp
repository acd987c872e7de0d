/*
 * Draws an editable curve of time against position and turns mouse input into changes of its
 * points. Points are stored as fractions of the plot; pointPixel and toPoint convert between them
 * and pixels, both from getPlotArea, so painting and hit testing agree at every size. A press
 * picks or inserts a point and records its index in dragged_, which later drag events use. Removal
 * is reported at once, while adding and dragging here only alter the points and repaint.
 */
#include "plugin/ui/gestureeditor/motion/MotionComponent.h"

#include <algorithm>
#include <cmath>

#include "plugin/ui/editor/Style.h"

namespace tk::qel {

namespace {
// The column left of the plot that holds the reference lines' numbers, clear
// of the handles of the points at time 0.
constexpr float kNumberColumn = 16.0f;
constexpr float kNumberX = 2.0f;
constexpr float kNumberHeight = 9.0f;
constexpr float kMotionHitRadius = 9.0f;
} // namespace

void MotionComponent::setPoints(const std::vector<juce::Point<float>>& points) {
    replacePoints(points, 0.0f, {{0.0f, 0.0f}, {1.0f, 1.0f}});
}

void MotionComponent::setReferenceLines(const std::vector<float>& fractions) {
    // A caller may hand back the reference from getReferenceLines; the copy is then skipped, but
    // the clamping still runs.
    if (&fractions != &referenceLines_)
        referenceLines_ = fractions;
    for (auto& f : referenceLines_)
        f = std::clamp(f, 0.0f, 1.0f);
    repaint();
}

juce::Rectangle<float> MotionComponent::getPlotArea() const {
    const float x = kNumberColumn + kHandleRoom;
    return {x, kHandleRoom, std::max(static_cast<float>(getWidth()) - x - kHandleRoom, 0.0f),
            std::max(static_cast<float>(getHeight()) - 2.0f * kHandleRoom, 0.0f)};
}

juce::Rectangle<float> MotionComponent::getNumberArea(float fraction) const {
    const auto plot = getPlotArea();
    // Centred on the guide: a guide at y = 85 gets a number box from 80.5 to 89.5.
    const float y = plot.getBottom() - fraction * plot.getHeight();
    return {kNumberX, y - kNumberHeight / 2.0f, kNumberColumn - kNumberX, kNumberHeight};
}

juce::Point<float> MotionComponent::pointPixel(juce::Point<float> point) const {
    const auto plot = getPlotArea();
    return {plot.getX() + point.x * plot.getWidth(), plot.getBottom() - point.y * plot.getHeight()};
}

juce::Point<float> MotionComponent::toPoint(juce::Point<float> pixel) const {
    const auto plot = getPlotArea();
    const float w = plot.getWidth();
    const float h = plot.getHeight();
    // Inverse of pointPixel. A plot without width or height gives 0 instead of dividing by zero.
    // The result may lie outside 0..1, so callers clamp it.
    return {w > 0.0f ? (pixel.x - plot.getX()) / w : 0.0f,
            h > 0.0f ? (plot.getBottom() - pixel.y) / h : 0.0f};
}

void MotionComponent::mouseDown(const juce::MouseEvent& event) {
    if (!editable_)
        return;
    int hit = -1;
    // Searched from last to first because paint draws later points on top, so the uppermost handle
    // wins where several overlap. The hit zone is a square reaching 9 px to each side.
    for (int i = static_cast<int>(points_.size()) - 1; i >= 0 && hit < 0; --i) {
        const auto pixel = pointPixel(points_[static_cast<std::size_t>(i)]);
        if (std::abs(event.position.x - pixel.x) <= kMotionHitRadius &&
            std::abs(event.position.y - pixel.y) <= kMotionHitRadius)
            hit = i;
    }
    if (event.mods.isShiftDown()) {
        // End points stay, since the curve must keep its points at time 0 and 1.
        if (hit < 0 || isEndPoint(static_cast<std::size_t>(hit)))
            return;
        points_.erase(points_.begin() + hit);
        reportPoints();
        repaint();
        return;
    }
    if (hit < 0) {
        const auto p = toPoint(event.position);
        // A press in the margins around the plot also adds a point, pulled to the nearest edge.
        const juce::Point<float> point{std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
        const auto index = insertionIndex(point.x);
        points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(index), point);
        hit = static_cast<int>(index);
    }
    // An inserted point becomes the dragged one too, so the same press can go on to move it.
    dragged_ = hit;
    repaint();
}

void MotionComponent::mouseDrag(const juce::MouseEvent& event) {
    // The index is checked again because the points can be replaced between two mouse events.
    if (!editable_ || dragged_ < 0 || dragged_ >= static_cast<int>(points_.size()))
        return;
    const auto index = static_cast<std::size_t>(dragged_);
    const auto p = toPoint(event.position);
    // End points move only up and down; their times stay fixed.
    if (!isEndPoint(index))
        points_[index].x = clampTime(index, p.x);
    points_[index].y = std::clamp(p.y, 0.0f, 1.0f);
    repaint();
}

void MotionComponent::paint(juce::Graphics& g) {
    const auto plot = getPlotArea();
    paintWaveformBehind(g, plot);
    waveform_.paintPlayhead(
        g, plot, juce::Colour(style::accentBright).withAlpha(static_cast<juce::uint8>(0x80)));

    // Each guide across the plot, its number in the column left of it.
    g.setFont(g.getCurrentFont().withHeight(kNumberHeight));
    for (std::size_t k = 0; k < referenceLines_.size(); ++k) {
        const float y = plot.getBottom() - referenceLines_[k] * plot.getHeight();
        if (plot.getWidth() > 0.0f) {
            g.setColour(juce::Colour(style::guide));
            // Rounding y puts the 1 px line on one pixel row instead of blending it over two.
            g.fillRect(juce::Rectangle<float>(plot.getX(), std::round(y), plot.getWidth(), 1.0f));
        }
        g.setColour(juce::Colour(style::textSecondary));
        g.drawText(juce::String(static_cast<int>(k) + 1), getNumberArea(referenceLines_[k]),
                   juce::Justification::centredRight, false);
    }

    if (points_.size() >= 2) {
        juce::Path curve;
        curve.startNewSubPath(pointPixel(points_[0]));
        for (std::size_t i = 1; i < points_.size(); ++i)
            curve.lineTo(pointPixel(points_[i]));
        g.setColour(juce::Colour(style::curve));
        g.strokePath(curve, juce::PathStrokeType(1.5f));
    }
    for (std::size_t i = 0; i < points_.size(); ++i)
        paintPoint(g, pointPixel(points_[i]), static_cast<int>(i) == dragged_);
}

} // namespace tk::qel
