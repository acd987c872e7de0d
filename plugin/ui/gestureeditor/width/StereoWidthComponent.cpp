/*
 * Edits a curve of points, x being time from 0 to 1 and y a width, drawn twice as mirror images
 * about a centre line. The two handle functions map a point to pixels for both painting and hit
 * testing, while mouseDown and mouseDrag do the reverse. A press picks or inserts a point and
 * remembers which of its two handles was taken; the drag then relies on that choice for its sign.
 */
#include "plugin/ui/gestureeditor/width/StereoWidthComponent.h"

#include <algorithm>
#include <cmath>

#include "plugin/ui/editor/Style.h"

namespace tk::qel {

namespace {
// The column left of the plot that holds the "L" and "R" labels, clear of
// the first point's handles.
constexpr float kLabelColumn = 13.0f;
constexpr float kLabelX = 3.0f;
constexpr float kAxisHeight = 14.0f;
constexpr float kWidthHitRadius = 9.0f;
} // namespace

void StereoWidthComponent::setPoints(const std::vector<juce::Point<float>>& points) {
    replacePoints(points, -1.0f, {{0.0f, 0.0f}, {1.0f, 0.0f}});
}

void StereoWidthComponent::setDuration(float seconds) {
    // Zero, negative and NaN durations all fail the comparison and become 0.
    duration_ = seconds > 0.0f ? seconds : 0.0f;
    repaint();
}

// Handle room is kept on all four sides, so a handle at the plot's edge is not cut off, and the
// axis strip is taken off the bottom. A component too small for this yields a plot of zero width
// or height, never a negative one; code that divides by these sizes checks for 0 first.
juce::Rectangle<float> StereoWidthComponent::getPlotArea() const {
    const float x = kLabelColumn + kHandleRoom;
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    return {x, kHandleRoom, std::max(w - x - kHandleRoom, 0.0f),
            std::max(h - std::min(h, kAxisHeight) - 2.0f * kHandleRoom, 0.0f)};
}

juce::Rectangle<float> StereoWidthComponent::getUpperLabelArea() const {
    return {kLabelX, kHandleRoom, kLabelColumn - kLabelX, kAxisHeight};
}

juce::Rectangle<float> StereoWidthComponent::getLowerLabelArea() const {
    const auto plot = getPlotArea();
    return {kLabelX, std::max(plot.getBottom() - kAxisHeight, kHandleRoom), kLabelColumn - kLabelX,
            kAxisHeight};
}

juce::Rectangle<float> StereoWidthComponent::getTimeAxisArea() const {
    const auto plot = getPlotArea();
    return {plot.getX(), plot.getBottom() + kHandleRoom, plot.getWidth(), kAxisHeight};
}

float StereoWidthComponent::getCentreY() const {
    const auto plot = getPlotArea();
    return plot.getY() + plot.getHeight() / 2.0f;
}

// With the centre at 60 and a plot height of 100, y = 0.5 lies at 35 here and at 85 for the lower
// handle. A negative y swaps the two sides.
juce::Point<float> StereoWidthComponent::upperHandle(juce::Point<float> point) const {
    const auto plot = getPlotArea();
    return {plot.getX() + point.x * plot.getWidth(),
            getCentreY() - point.y * plot.getHeight() / 2.0f};
}

juce::Point<float> StereoWidthComponent::lowerHandle(juce::Point<float> point) const {
    const auto plot = getPlotArea();
    return {plot.getX() + point.x * plot.getWidth(),
            getCentreY() + point.y * plot.getHeight() / 2.0f};
}

void StereoWidthComponent::mouseDown(const juce::MouseEvent& event) {
    if (!editable_)
        return;
    const auto press = event.position;
    int hit = -1;
    bool lower = false;
    // Runs from the last point to the first because paint draws later points on top, so the press
    // takes the handle that is seen. The hit area is a square reaching 9 px each way. The upper
    // handle is tried first, so at width 0, where both handles coincide, the upper one is taken.
    for (int i = static_cast<int>(points_.size()) - 1; i >= 0 && hit < 0; --i) {
        const auto& point = points_[static_cast<std::size_t>(i)];
        const auto upper = upperHandle(point);
        if (std::abs(press.x - upper.x) > kWidthHitRadius)
            continue;
        if (std::abs(press.y - upper.y) <= kWidthHitRadius) {
            hit = i;
        } else if (std::abs(press.y - lowerHandle(point).y) <= kWidthHitRadius) {
            hit = i;
            lower = true;
        }
    }
    if (event.mods.isShiftDown()) {
        if (hit < 0)
            return;
        const auto index = static_cast<std::size_t>(hit);
        // End points are flattened to width 0 instead of erased, so the curve keeps its start and
        // end.
        if (isEndPoint(index))
            points_[index].y = 0.0f;
        else
            points_.erase(points_.begin() + hit);
        // A shift-click is complete at once and starts no drag, so the change is reported here;
        // mouseDrag by itself only repaints.
        reportPoints();
        repaint();
        return;
    }
    if (hit < 0) {
        const auto plot = getPlotArea();
        const float half = plot.getHeight() / 2.0f;
        const float cy = getCentreY();
        const float x = plot.getWidth() > 0.0f
                            ? std::clamp((press.x - plot.getX()) / plot.getWidth(), 0.0f, 1.0f)
                            : 0.0f;
        // The distance is taken without its sign, so a new point starts with a positive width on
        // either side of the centre. With the centre at 60 and half a height of 50, a press at 85
        // gives 0.5 and grabs the lower handle.
        const float v = half > 0.0f ? std::min(std::abs(press.y - cy) / half, 1.0f) : 0.0f;
        lower = press.y > cy;
        const auto index = insertionIndex(x);
        points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(index), {x, v});
        hit = static_cast<int>(index);
    }
    dragged_ = hit;
    draggedLower_ = lower;
    repaint();
}

void StereoWidthComponent::mouseDrag(const juce::MouseEvent& event) {
    // The index is checked again on each move, because the list may have become shorter since the
    // press.
    if (!editable_ || dragged_ < 0 || dragged_ >= static_cast<int>(points_.size()))
        return;
    const auto plot = getPlotArea();
    const float half = plot.getHeight() / 2.0f;
    const float cy = getCentreY();
    const auto index = static_cast<std::size_t>(dragged_);
    const float x =
        plot.getWidth() > 0.0f ? (event.position.x - plot.getX()) / plot.getWidth() : 0.0f;
    // Measured outwards from the centre on the grabbed handle's side. Dragging across the centre
    // turns the width negative: a lower handle moved to 35 with the centre at 60 and a half height
    // of 50 gives -0.5.
    const float offset = draggedLower_ ? event.position.y - cy : cy - event.position.y;
    const float v = half > 0.0f ? std::clamp(offset / half, -1.0f, 1.0f) : 0.0f;
    // An end point keeps its time and changes only in width. For the others x is still unbounded
    // here, so it has to pass through clampTime.
    if (!isEndPoint(index))
        points_[index].x = clampTime(index, x);
    points_[index].y = v;
    repaint();
}

void StereoWidthComponent::paint(juce::Graphics& g) {
    const auto plot = getPlotArea();
    const float w = plot.getWidth();
    const float cy = getCentreY();
    paintWaveformBehind(g, plot);

    if (w > 0.0f) {
        g.setColour(juce::Colour(style::guide));
        // Rounded to a whole pixel so that the 1 px guide stays sharp when the centre falls
        // between two pixels.
        g.fillRect(juce::Rectangle<float>(plot.getX(), std::round(cy), w, 1.0f));
    }

    // The labels lie outside the handles' reach: "L" and "R" in their own
    // column left of the plot, the time axis below the lowest handle.
    g.setColour(juce::Colour(style::textSecondary));
    g.setFont(g.getCurrentFont().withHeight(12.0f));
    g.drawText("L", getUpperLabelArea(), juce::Justification::centredLeft, false);
    g.drawText("R", getLowerLabelArea(), juce::Justification::centredLeft, false);
    const auto axis = getTimeAxisArea();
    g.drawText("0s", axis, juce::Justification::centredLeft, false);
    g.drawText(juce::String(duration_, 1) + "s", axis, juce::Justification::centredRight, false);

    if (playhead_.visible) {
        const float x = plot.getX() + playhead_.position * w;
        g.setColour(juce::Colour(style::accentBright).withAlpha(static_cast<juce::uint8>(0x80)));
        g.drawLine(x, plot.getY(), x, plot.getBottom(), 2.0f);
    }

    g.setColour(juce::Colour(style::curve));
    // Straight segments, so the width runs linearly between points. They are drawn before the
    // handles, which therefore lie on top of them.
    for (std::size_t i = 1; i < points_.size(); ++i) {
        g.drawLine({upperHandle(points_[i - 1]), upperHandle(points_[i])}, 1.5f);
        g.drawLine({lowerHandle(points_[i - 1]), lowerHandle(points_[i])}, 1.5f);
    }
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // Both handles of the dragged point are highlighted, since they show the same value.
        const bool dragged = static_cast<int>(i) == dragged_;
        paintPoint(g, upperHandle(points_[i]), dragged);
        paintPoint(g, lowerHandle(points_[i]), dragged);
    }
}

} // namespace tk::qel
