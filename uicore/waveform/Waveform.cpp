/*
 * Turns mouse gestures into a selection and two fades, and paints them over what the renderer
 * draws. mouseDown decides what was grabbed and stores it in fadeDrag_ or dragMode_; mouseDrag and
 * mouseUp then follow that stored mode. While an end is dragged, selectionStart_ is the fixed end
 * and selectionEnd_ follows the pointer, so the two can be in reverse order and the ordered
 * getters have to be used for reading. Fades are fractions of the selection, so their pixel
 * positions are derived from its edges.
 */
#include "uicore/waveform/Waveform.h"

#include "uicore/style/Styles.h"
#include "uicore/waveform/RangeHit.h"

#include <utility>

namespace tk::uicore {

namespace {

constexpr juce::uint32 kBackground = 0xFF1E1E1E;
constexpr juce::uint32 kOutline = 0xFF3C3C3C;
constexpr juce::uint32 kEmptyText = 0xFF787878;
constexpr const char* kEmptyMessage = "No audio file selected";
constexpr float kEmptyTextHeight = 14.0f;

// Fade handles are caught within the top band and this far either side.
constexpr int kHandleBandHeight = 9;
constexpr float kHandleReach = 10.0f;
// The drawn handle is narrower than its catch range: 6 pixels either side against 10.
constexpr float kHandleHalfWidth = 6.0f;
// A selection that leaves less than this many pixels free cannot be slid.
constexpr float kMinFreeToMove = 4.0f;

constexpr float kSelectionAlpha = 0.3f;
constexpr float kFadeAlpha = 0.25f;
constexpr float kFadeLineThickness = 1.5f;
constexpr float kHoveredEdgeBrightness = 0.4f;
constexpr float kHoveredEdgeThickness = 3.0f;

} // namespace

Waveform::Waveform() {
    // paint fills the whole bounds first, which is what an opaque component promises; a
    // translucent background colour would break that.
    setOpaque(true);
    setColour(backgroundColourId, juce::Colour(kBackground));
    setColour(outlineColourId, juce::Colour(kOutline));
    setColour(waveformColourId, juce::Colour(styles::foreground));
    setColour(playheadColourId, juce::Colour(styles::highlight));
    setColour(selectionColourId, juce::Colour(styles::highlight));
    setColour(fadeColourId, juce::Colour(styles::highlight));
    setColour(emptyTextColourId, juce::Colour(kEmptyText));
    emptyText_ = kEmptyMessage;
}

void Waveform::setWaveformData(const std::vector<std::vector<float>>& channels) {
    renderer_.setWaveformData(channels);
    repaint();
}

void Waveform::setWaveformData(std::shared_ptr<const std::vector<std::vector<float>>> channels) {
    renderer_.setWaveformData(std::move(channels));
    repaint();
}

void Waveform::setWaveformData(std::shared_ptr<const std::vector<std::vector<float>>> channels,
                               std::int64_t begin, std::int64_t end) {
    renderer_.setWaveformData(std::move(channels), begin, end);
    repaint();
}

void Waveform::setEmptyText(const juce::String& text) {
    if (text == emptyText_)
        return;
    emptyText_ = text;
    // The text is drawn only while there is no data, so otherwise a change needs no repaint.
    if (renderer_.isEmpty())
        repaint();
}

// Presenters set the playhead on every clock tick, playing or not: only a
// setting that changes what is drawn repaints, or an idle waveform would be
// drawn again sixty times a second.
void Waveform::setPlayheadPosition(float ratio) {
    if (ratio == renderer_.getPlayheadPosition())
        return;
    renderer_.setPlayheadPosition(ratio);
    // A hidden playhead still takes the new position and shows it once it is made visible.
    if (renderer_.isPlayheadVisible())
        repaint();
}

void Waveform::setPlayheadVisibility(bool visible) {
    if (visible == renderer_.isPlayheadVisible())
        return;
    renderer_.setPlayheadVisibility(visible);
    repaint();
}

void Waveform::setSelectionEnabled(bool enabled) {
    if (enabled == selectionEnabled_)
        return;
    selectionEnabled_ = enabled;
    if (!enabled)
        clearSelection();
}

void Waveform::setSelectionPersistent(bool persistent) {
    selectionPersistent_ = persistent;
}

// The ends are sorted but not clamped to 0…1, which is why isSelectionMovable and movedStart deal
// with lengths above 1. Existing fades are dropped without a fade callback.
void Waveform::setSelection(float a, float b) {
    if (!selectionEnabled_)
        return;
    selectionStart_ = std::min(a, b);
    selectionEnd_ = std::max(a, b);
    hasSelection_ = true;
    fadeIn_ = 0.0f;
    fadeOut_ = 0.0f;
    reportSelection();
    repaint();
}

// Also ends a drag in progress on the selection or its fades, so later drag events do not bring
// the selection back. hasSelection_ is false before the callback runs, so a listener that calls
// this again returns at once; the callback receives 0, 0.
void Waveform::clearSelection() {
    if (!hasSelection_)
        return;
    fadeDrag_ = FadeDrag::none;
    dragMode_ = DragMode::none;
    hasSelection_ = false;
    selectionStart_ = 0.0f;
    selectionEnd_ = 0.0f;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    setHovered(SelectionHit::none);
    fadeIn_ = 0.0f;
    fadeOut_ = 0.0f;
    reportSelection();
    repaint();
}

void Waveform::setFadeEnabled(bool enabled) {
    if (enabled == fadesEnabled_)
        return;
    fadesEnabled_ = enabled;
    // Switching fades off zeroes them without a fade callback.
    if (!enabled) {
        fadeDrag_ = FadeDrag::none;
        fadeIn_ = 0.0f;
        fadeOut_ = 0.0f;
    }
    repaint();
}

void Waveform::setFade(float fadeIn, float fadeOut) {
    if (!fadesEnabled_)
        return;
    fadeIn_ = juce::jlimit(0.0f, 1.0f, fadeIn);
    // The fade-in takes precedence and the fade-out gets what is left: setFade(0.7, 0.6) stores
    // 0.7 and 0.3.
    fadeOut_ = juce::jlimit(0.0f, 1.0f - fadeIn_, fadeOut);
    repaint();
}

// Clamped, because a drag can carry the pointer outside the component: x = 250 in a width of 200
// gives 1. A component without width gives 0 instead of dividing by zero.
float Waveform::ratioAt(int x) const {
    if (getWidth() < 1)
        return 0.0f;
    return juce::jlimit(0.0f, 1.0f, static_cast<float>(x) / static_cast<float>(getWidth()));
}

// The result is a bit mask, 1 for the fade-in handle and 2 for the fade-out handle, whose values
// match FadeDrag. With the selection at 100 to 300 px, a fade-in of 0.25 puts its handle at 150
// and a fade-out of 0.7 at 160; x = 155 catches both and gives 3, undecided.
int Waveform::fadeHandleAt(int x, int y) const {
    if (!fadesEnabled_ || !hasSelection_)
        return 0;
    if (y < 0 || y > kHandleBandHeight)
        return 0;
    const float left = leftPx();
    const float right = rightPx();
    const float span = right - left;
    if (span <= 0.0f)
        return 0;
    const float fadeInAt = left + fadeIn_ * span;
    const float fadeOutAt = right - fadeOut_ * span;
    const float fx = static_cast<float>(x);
    return (std::abs(fx - fadeInAt) <= kHandleReach ? 1 : 0) +
           (std::abs(fx - fadeOutAt) <= kHandleReach ? 2 : 0);
}

// Fade handles win over edges, and edges over the body, in the order mouseDown uses, so the cursor
// shows what a press would grab. Edges are also caught from just outside the selection. The inside
// of a selection that cannot be slid counts as none, so a drag from there draws a new one.
Waveform::SelectionHit Waveform::selectionHitAt(int x, int y) const {
    if (!selectionEnabled_ || !hasSelection_ || fadeHandleAt(x, y) != 0)
        return SelectionHit::none;
    const float fx = static_cast<float>(x);
    const float left = leftPx();
    const float right = rightPx();
    const auto edge = rangeEdgeAt<SelectionHit>(fx, left, right);
    if (edge != SelectionHit::none)
        return edge;
    if (left < fx && fx < right)
        return isSelectionMovable() ? SelectionHit::body : SelectionHit::none;
    return SelectionHit::none;
}

bool Waveform::isSelectionMovable() const {
    const float lo = getSelectionStart();
    const float hi = getSelectionEnd();
    if (lo <= 0.0f && hi >= 1.0f)
        return false;
    // In a width of 200, a selection from 0.01 to 0.995 leaves 0.015 · 200 = 3 pixels free and
    // stays put. One longer than the view can slide unless it covers the view completely, which
    // the test above rules out.
    return hi - lo > 1.0f || (1.0f - (hi - lo)) * static_cast<float>(getWidth()) >= kMinFreeToMove;
}

void Waveform::setHovered(SelectionHit hit) {
    if (hit == hovered_)
        return;
    hovered_ = hit;
    repaint();
}

// Keeps the grabbed point under the pointer while the selection stays inside the view. A selection
// 0.2 to 0.5 grabbed at 0.3 has offset 0.1; with the pointer at 0.9 the start would be 0.8 and is
// held at 0.7. For lengths above 1 the upper limit 1 - length would fall below 0, so a wider range
// from -length to 1 applies.
float Waveform::movedStart(int x) const {
    const float length = moveLength_;
    const float s = ratioAt(x) - grabOffset_;
    return length > 1.0f ? juce::jlimit(-length, 1.0f, s) : juce::jlimit(0.0f, 1.0f - length, s);
}

void Waveform::reportSelection() {
    if (onSelectionChanged)
        onSelectionChanged(getSelectionStart(), getSelectionEnd());
}

void Waveform::reportFades() {
    if (onFadeChanged)
        onFadeChanged(fadeIn_, fadeOut_);
}

void Waveform::resized() {
    repaint();
}

void Waveform::mouseMove(const juce::MouseEvent& e) {
    const auto hit = selectionHitAt(e.x, e.y);
    setMouseCursor(cursorForRangeHit(hit));
    setHovered(hit);
}

void Waveform::mouseExit(const juce::MouseEvent&) {
    // During a selection drag the pointer may leave the component; the cursor and highlight stay
    // with the drag.
    if (dragMode_ != DragMode::none)
        return;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    setHovered(SelectionHit::none);
}

void Waveform::mouseDown(const juce::MouseEvent& e) {
    if (fadesEnabled_ && hasSelection_) {
        const int handle = fadeHandleAt(e.x, e.y);
        if (handle != 0) {
            // Relies on the handle bits and the FadeDrag values being equal; 3 leaves the choice
            // to the first movement.
            fadeDrag_ = static_cast<FadeDrag>(handle);
            return;
        }
    }
    if (!selectionEnabled_)
        return;

    // Both ends are read before either field is written, because the getters compute them from
    // those same fields.
    const float lo = getSelectionStart();
    const float hi = getSelectionEnd();
    const auto hit = selectionHitAt(e.x, e.y);
    if (hit == SelectionHit::leftEdge || hit == SelectionHit::rightEdge) {
        // The opposite edge becomes the anchor.
        selectionStart_ = hit == SelectionHit::leftEdge ? hi : lo;
        selectionEnd_ = hit == SelectionHit::leftEdge ? lo : hi;
        dragMode_ = DragMode::resizing;
        setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
        setHovered(hit);
    } else if (hit == SelectionHit::body) {
        selectionStart_ = lo;
        selectionEnd_ = hi;
        moveLength_ = hi - lo;
        // Where inside the selection it was grabbed; movedStart subtracts this so the selection
        // does not jump to the pointer.
        grabOffset_ = ratioAt(e.x) - lo;
        dragMode_ = DragMode::moving;
        setMouseCursor(juce::MouseCursor::DraggingHandCursor);
        setHovered(SelectionHit::body);
    } else {
        // Only the anchor is noted. The old selection stays until the pointer moves, so that
        // mouseUp can still keep or clear it after a plain click.
        anchor_ = ratioAt(e.x);
        dragMode_ = DragMode::pressedOutside;
    }
}

void Waveform::mouseDrag(const juce::MouseEvent& e) {
    if (fadeDrag_ != FadeDrag::none) {
        const float left = leftPx();
        const float right = rightPx();
        const float span = right - left;
        if (span <= 0.0f)
            return;
        if (fadeDrag_ == FadeDrag::undecided) {
            // Both handles were caught: the first sideways movement picks the
            // one that can move that way.
            const int dx = e.getDistanceFromDragStartX();
            if (dx == 0)
                return;
            // Moving right shortens the fade-out, which is possible only while it is above zero;
            // otherwise the fade-in grows. Moving left mirrors this.
            if (dx > 0)
                fadeDrag_ = fadeOut_ > 0.0f ? FadeDrag::fadeOut : FadeDrag::fadeIn;
            else
                fadeDrag_ = fadeIn_ > 0.0f ? FadeDrag::fadeIn : FadeDrag::fadeOut;
        }
        const float x = juce::jlimit(left, right, static_cast<float>(e.x));
        // Each fade is limited by the other, so the handles can meet but not cross: with a
        // fade-out of 0.4 the fade-in stops at 0.6.
        if (fadeDrag_ == FadeDrag::fadeIn)
            fadeIn_ = juce::jlimit(0.0f, 1.0f - fadeOut_, (x - left) / span);
        else
            fadeOut_ = juce::jlimit(0.0f, 1.0f - fadeIn_, (right - x) / span);
        reportFades();
        repaint();
        return;
    }
    if (!selectionEnabled_)
        return;

    if (dragMode_ == DragMode::pressedOutside) {
        // The first movement after a press outside replaces the old selection. Control then runs
        // on to the drawing step below, which sets the moving end. Fades belonged to the old
        // selection, so they are reset, and reported only if there were any.
        selectionStart_ = anchor_;
        hasSelection_ = true;
        dragMode_ = DragMode::drawing;
        if (fadeIn_ > 0.0f || fadeOut_ > 0.0f) {
            fadeIn_ = 0.0f;
            fadeOut_ = 0.0f;
            reportFades();
        }
    }

    if (dragMode_ == DragMode::moving) {
        selectionStart_ = movedStart(e.x);
        // Built from the length stored at the press, so repeated moves cannot stretch or shrink
        // the selection.
        selectionEnd_ = selectionStart_ + moveLength_;
        reportSelection();
        repaint();
        return;
    }

    if (dragMode_ != DragMode::drawing && dragMode_ != DragMode::resizing)
        return;

    selectionEnd_ = ratioAt(e.x);
    if (dragMode_ == DragMode::resizing) {
        setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
        // Dragging an edge past the anchor swaps its role. Resizing the left edge of 0.2 to 0.6
        // fixes 0.6; with the pointer at 0.8 the selection is 0.6 to 0.8 and the right edge is
        // highlighted.
        setHovered(selectionEnd_ < selectionStart_ ? SelectionHit::leftEdge
                                                   : SelectionHit::rightEdge);
    }
    reportSelection();
    repaint();
}

void Waveform::mouseUp(const juce::MouseEvent& e) {
    if (fadeDrag_ != FadeDrag::none) {
        fadeDrag_ = FadeDrag::none;
        reportFades();
        return;
    }
    if (!selectionEnabled_)
        return;

    // The mode is taken and reset first, so callbacks made below already find the drag finished.
    const auto mode = dragMode_;
    dragMode_ = DragMode::none;
    switch (mode) {
    case DragMode::moving:
        // Computed again from the release position, so the final report matches where the button
        // went up.
        selectionStart_ = movedStart(e.x);
        selectionEnd_ = selectionStart_ + moveLength_;
        break;
    case DragMode::pressedOutside:
        // A click that never moved.
        if (!selectionPersistent_)
            clearSelection();
        return;
    case DragMode::drawing:
    case DragMode::resizing:
        // Ends that coincided at the last drag event leave nothing selected, so the selection is
        // cleared unless it is persistent.
        if (!selectionPersistent_ && selectionStart_ == selectionEnd_) {
            clearSelection();
            return;
        }
        selectionEnd_ = ratioAt(e.x);
        break;
    case DragMode::none:
        // No press of ours started this (the selection was cleared or
        // enabled meanwhile): a stray release must not make a selection.
        return;
    }

    // Once the ends are final, the pointer may rest over something other than what was dragged, so
    // cursor and highlight are worked out afresh.
    const auto hit = selectionHitAt(e.x, e.y);
    setMouseCursor(cursorForRangeHit(hit));
    setHovered(hit);
    reportSelection();
    repaint();
}

// Painted from back to front: background, waveform, selection, fades, playhead. Without data only
// the background, outline and text appear, even if a selection or playhead is set.
void Waveform::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds();
    const auto area = bounds.toFloat();
    g.fillAll(findColour(backgroundColourId));
    g.setColour(findColour(outlineColourId));
    g.drawRect(bounds, 1);

    if (renderer_.isEmpty()) {
        g.setColour(findColour(emptyTextColourId));
        g.setFont(juce::Font(kEmptyTextHeight));
        g.drawText(emptyText_, bounds, juce::Justification::centred, true);
        return;
    }

    renderer_.paintWaveform(g, area, findColour(waveformColourId));

    const float top = area.getY();
    const float bottom = area.getBottom();
    const float left = leftPx();
    const float right = rightPx();

    if (hasSelection_) {
        const auto colour = findColour(selectionColourId);
        g.setColour(colour.withAlpha(kSelectionAlpha));
        g.fillRect(left, top, right - left, area.getHeight());
        const auto drawEdge = [&](float x, bool hovered) {
            g.setColour(hovered ? colour.brighter(kHoveredEdgeBrightness) : colour);
            g.drawLine(x, top, x, bottom, hovered ? kHoveredEdgeThickness : 1.0f);
        };
        drawEdge(left, hovered_ == SelectionHit::leftEdge);
        drawEdge(right, hovered_ == SelectionHit::rightEdge);
    }

    // The same conditions as in fadeHandleAt, so handles are drawn only where they can be caught.
    if (fadesEnabled_ && hasSelection_ && right - left > 0.0f) {
        const auto colour = findColour(fadeColourId);
        const float span = right - left;
        const float fadeInAt = left + fadeIn_ * span;
        const float fadeOutAt = right - fadeOut_ * span;

        juce::Path fadeInArea;
        // The shaded triangle lies above the ramp, which climbs from the bottom at the selection's
        // left edge to the top where the fade-in ends. The fade-out mirrors it.
        fadeInArea.addTriangle(left, top, fadeInAt, top, left, bottom);
        juce::Path fadeOutArea;
        fadeOutArea.addTriangle(fadeOutAt, top, right, top, right, bottom);
        g.setColour(colour.withAlpha(kFadeAlpha));
        g.fillPath(fadeInArea);
        g.fillPath(fadeOutArea);

        g.setColour(colour);
        g.drawLine(left, bottom, fadeInAt, top, kFadeLineThickness);
        g.drawLine(fadeOutAt, top, right, bottom, kFadeLineThickness);
        for (const float at : {fadeInAt, fadeOutAt}) {
            juce::Path handle;
            handle.addTriangle(at - kHandleHalfWidth, top, at + kHandleHalfWidth, top, at,
                               top + static_cast<float>(kHandleBandHeight));
            g.fillPath(handle);
        }
    }

    renderer_.paintPlayhead(g, area, findColour(playheadColourId));
}

} // namespace tk::uicore
