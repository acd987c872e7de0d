/*
 * Keeps one view range as ratios of the strip's width and lets the mouse move, resize or redraw
 * it. A press picks a gesture through `thumbHitAt`, each drag event turns the mouse position into
 * a new range, and release clears the gesture. All gestures end in `setViewFrom`, which stores the
 * range, reports it and repaints; `setView` stores without reporting, so an owner can call it from
 * the callback without a loop. `paint` reads the same ratios that hit testing uses, so what is
 * drawn is what can be grabbed.
 */
#include "uicore/waveform/WaveformScrollBar.h"

#include "uicore/style/Styles.h"
#include "uicore/waveform/RangeHit.h"

#include <utility>

namespace tk::uicore {

namespace {

constexpr juce::uint32 kBarBackground = 0xFF141414;
constexpr juce::uint32 kBarOutline = 0xFF3C3C3C;

// The view can be moved only while this many pixels of the strip lie outside it.
constexpr float kBarMinFreeToMove = 4.0f;
constexpr float kMarkedAlpha = 0.3f;
constexpr float kThumbAlpha = 0.22f;
constexpr float kEdgeThickness = 1.5f;
constexpr float kBarHoveredEdgeBrightness = 0.4f;
constexpr float kBarHoveredEdgeThickness = 3.0f;

// The lower bound keeps the two edges from meeting, which would leave a view of zero length.
float clampLength(float length) {
    return juce::jlimit(WaveformScrollBar::kMinViewLength, 1.0f, length);
}

} // namespace

WaveformScrollBar::WaveformScrollBar() {
    // Holds only as long as `paint` fills the whole bounds first, as JUCE then skips painting what
    // lies behind.
    setOpaque(true);
    setColour(backgroundColourId, juce::Colour(kBarBackground));
    setColour(outlineColourId, juce::Colour(kBarOutline));
    setColour(waveformColourId, juce::Colour(styles::foreground));
    setColour(thumbColourId, juce::Colour(styles::highlight));
    setColour(markedRangeColourId, juce::Colour(styles::foreground));
}

void WaveformScrollBar::setWaveformData(const std::vector<std::vector<float>>& channels) {
    renderer_.setWaveformData(channels);
    repaint();
}

void WaveformScrollBar::setWaveformData(
    std::shared_ptr<const std::vector<std::vector<float>>> channels) {
    renderer_.setWaveformData(std::move(channels));
    repaint();
}

// The start gives way when the minimum length would pass the end: (0.9995, 1.0) is widened to
// 0.002 and becomes 0.998…1.0.
void WaveformScrollBar::setView(float a, float b) {
    const float start = juce::jlimit(0.0f, 1.0f, std::min(a, b));
    const float length = clampLength(juce::jlimit(0.0f, 1.0f, std::max(a, b)) - start);
    viewStart_ = juce::jlimit(0.0f, 1.0f - length, start);
    viewEnd_ = viewStart_ + length;
    repaint();
}

// Unlike the view, this has no minimum length; equal ends leave nothing marked.
void WaveformScrollBar::setMarkedRange(float a, float b) {
    markedStart_ = juce::jlimit(0.0f, 1.0f, std::min(a, b));
    markedEnd_ = juce::jlimit(0.0f, 1.0f, std::max(a, b));
    repaint();
}

// Drags go on outside the component, so x may be negative or beyond the width; the clamp pins
// those to 0 or 1.
float WaveformScrollBar::ratioAt(int x) const {
    if (getWidth() < 1)
        return 0.0f;
    return juce::jlimit(0.0f, 1.0f, static_cast<float>(x) / static_cast<float>(getWidth()));
}

// At 400 px, a view of 0.98 leaves 8 px free and can move; one of 0.995 leaves 2 px and cannot.
bool WaveformScrollBar::isMovable() const {
    return (1.0f - (viewEnd_ - viewStart_)) * static_cast<float>(getWidth()) >= kBarMinFreeToMove;
}

// Edges are tested before the body and without asking `isMovable`, so a view of the full width can
// still be zoomed by its edges.
WaveformScrollBar::ThumbHit WaveformScrollBar::thumbHitAt(int x) const {
    const auto edge =
        rangeEdgeAt<ThumbHit>(static_cast<float>(x), viewStart_ * static_cast<float>(getWidth()),
                              viewEnd_ * static_cast<float>(getWidth()));
    if (edge != ThumbHit::none)
        return edge;
    const float fx = static_cast<float>(x);
    const bool inside = viewStart_ * static_cast<float>(getWidth()) < fx &&
                        fx < viewEnd_ * static_cast<float>(getWidth());
    return inside && isMovable() ? ThumbHit::body : ThumbHit::none;
}

void WaveformScrollBar::setHovered(ThumbHit hit) {
    if (hit == hovered_)
        return;
    hovered_ = hit;
    repaint();
}

// Expects a length already clamped to at most 1. The length is kept and the start shifted to fit:
// start 0.95 with length 0.2 gives 0.8…1.0. The members are set before the callback, so the
// getters agree with its arguments.
void WaveformScrollBar::setViewFrom(float start, float length) {
    viewStart_ = start < 0.0f ? 0.0f : std::min(start, 1.0f - length);
    viewEnd_ = viewStart_ + length;
    if (onViewChanged)
        onViewChanged(viewStart_, viewEnd_);
    repaint();
}

void WaveformScrollBar::dragTo(float ratio) {
    switch (dragMode_) {
    case ThumbHit::rightEdge: {
        // An edge dragged past its opposite stops at the minimum length instead of swapping sides.
        const float length = clampLength(std::max(ratio, viewStart_ + kMinViewLength) - viewStart_);
        setViewFrom(juce::jlimit(0.0f, 1.0f - length, viewStart_), length);
        break;
    }
    case ThumbHit::leftEdge: {
        const float start = std::min(ratio, viewEnd_ - kMinViewLength);
        setViewFrom(start, clampLength(viewEnd_ - start));
        break;
    }
    case ThumbHit::body:
        setViewFrom(ratio - grabOffset_, clampLength(lengthAtStart_));
        break;
    case ThumbHit::none:
        break;
    }
}

void WaveformScrollBar::mouseMove(const juce::MouseEvent& e) {
    const auto hit = thumbHitAt(e.x);
    setMouseCursor(cursorForRangeHit(hit));
    setHovered(hit);
}

// A running gesture keeps its cursor and highlight when the mouse leaves the strip; `mouseUp`
// refreshes both.
void WaveformScrollBar::mouseExit(const juce::MouseEvent&) {
    if (dragMode_ != ThumbHit::none || rubberBandPending_)
        return;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    setHovered(ThumbHit::none);
}

void WaveformScrollBar::mouseDown(const juce::MouseEvent& e) {
    lengthAtStart_ = viewEnd_ - viewStart_;
    const auto hit = thumbHitAt(e.x);
    if (hit != ThumbHit::none) {
        dragMode_ = hit;
        // Keeps the grabbed point under the mouse: a view of 0.2…0.6 taken at 0.3 has offset 0.1,
        // so dragging to 0.5 gives 0.4…0.8.
        grabOffset_ = ratioAt(e.x) - viewStart_;
        setMouseCursor(cursorForRangeHit(hit));
        setHovered(hit);
        return;
    }

    if (isMovable()) {
        // A click beside the thumb centres it under the mouse at once.
        dragMode_ = ThumbHit::body;
        // `dragTo` reads the mode and offset, so both are set before it. With length 0.2, a click
        // at 0.7 gives 0.6…0.8, and further dragging moves the view from there.
        grabOffset_ = lengthAtStart_ * 0.5f;
        dragTo(ratioAt(e.x));
        setMouseCursor(cursorForRangeHit(ThumbHit::body));
        setHovered(ThumbHit::body);
    } else {
        // Only the anchor is stored here; a click without a drag leaves the view as it was and
        // reports nothing.
        rubberAnchor_ = ratioAt(e.x);
        rubberBandPending_ = true;
    }
}

void WaveformScrollBar::mouseDrag(const juce::MouseEvent& e) {
    // Checked first because the sweep shrinks the view, which may become movable midway; the
    // gesture stays a sweep until release. Either direction works: anchor 0.9 swept to 0.4 gives
    // 0.4…0.9.
    if (rubberBandPending_) {
        const float at = ratioAt(e.x);
        setViewFrom(std::min(at, rubberAnchor_), clampLength(std::abs(at - rubberAnchor_)));
        return;
    }
    if (dragMode_ != ThumbHit::none)
        dragTo(ratioAt(e.x));
}

void WaveformScrollBar::mouseUp(const juce::MouseEvent& e) {
    if (dragMode_ == ThumbHit::none && !rubberBandPending_)
        return;
    dragMode_ = ThumbHit::none;
    rubberBandPending_ = false;
    // The view may have moved under the mouse, so the hit is taken afresh.
    const auto hit = thumbHitAt(e.x);
    setMouseCursor(cursorForRangeHit(hit));
    setHovered(hit);
}

void WaveformScrollBar::paint(juce::Graphics& g) {
    const auto area = getLocalBounds().toFloat();
    const float w = area.getWidth();
    g.fillAll(findColour(backgroundColourId));

    if (!renderer_.isEmpty())
        renderer_.paintWaveform(g, area, findColour(waveformColourId));

    if (markedStart_ < markedEnd_) {
        g.setColour(findColour(markedRangeColourId).withAlpha(kMarkedAlpha));
        g.fillRect(area.getX() + markedStart_ * w, area.getY(), (markedEnd_ - markedStart_) * w,
                   area.getHeight());
    }

    const auto thumb = findColour(thumbColourId);
    const float left = viewStart_ * w;
    const float right = viewEnd_ * w;
    g.setColour(thumb.withAlpha(kThumbAlpha));
    g.fillRect(left, area.getY(), right - left, area.getHeight());
    // Only edges show hovering; over the body just the cursor tells.
    const auto drawEdge = [&](float x, bool hovered) {
        g.setColour(hovered ? thumb.brighter(kBarHoveredEdgeBrightness) : thumb);
        g.drawLine(x, area.getY(), x, area.getBottom(),
                   hovered ? kBarHoveredEdgeThickness : kEdgeThickness);
    };
    drawEdge(left, hovered_ == ThumbHit::leftEdge);
    drawEdge(right, hovered_ == ThumbHit::rightEdge);

    // Drawn last so that the thumb and its edges don't cover the outline.
    g.setColour(findColour(outlineColourId));
    g.drawRect(getLocalBounds(), 1);
}

} // namespace tk::uicore
