/*
 * Holds a trim range, two fades and a zoom window, all as plain values separate from the segment
 * they are loaded from. Trim edges are clamped and ordered before storing, and listeners hear only
 * of real changes. Zooming, scrolling and setting the view all end in one placement step, which
 * keeps the window inside 0 to 1 and then notifies.
 */
#include "core/import/TrimDraft.h"

#include <algorithm>

#include "core/curves/ClipRatio.h"
#include "core/model/gesture/Segment.h"

namespace tk::qel::core {

namespace {

// Just above the minimum width, so that a window at the minimum, whose width
// float arithmetic may leave a hair above 0.0002, counts as not zoomable.
constexpr float kZoomInLimit = 0.000201f;
// Just below the full width, so that a rounding error does not leave a full view zoomable.
constexpr float kZoomOutLimit = 0.999999f;

} // namespace

void TrimDraft::setTrim(float start, float end) {
    const float a = clampRatio(start);
    const float b = clampRatio(end);
    // Compared after ordering, so setTrim(0.8, 0.2) on a draft at 0.2 to 0.8 notifies nobody.
    if (std::min(a, b) == trimStart_ && std::max(a, b) == trimEnd_)
        return;
    trimStart_ = std::min(a, b);
    trimEnd_ = std::max(a, b);
    // A listener may unregister itself or another from inside the call.
    listeners_.notify([](Listener& listener) { listener.trimChanged(); });
}

void TrimDraft::setFades(float fadeIn, float fadeOut) {
    fadeIn_ = fadeIn;
    fadeOut_ = fadeOut;
}

void TrimDraft::setView(float start, float end) {
    const float a = clampRatio(start);
    const float b = clampRatio(end);
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    // Equal edges still give a window of the minimum width around that point, so toViewRatio does
    // not divide by zero.
    placeView((lo + hi) / 2.0f, std::max(hi - lo, kMinimumViewWidth));
}

void TrimDraft::zoomIn() {
    const float width = viewEnd_ - viewStart_;
    placeView((viewStart_ + viewEnd_) / 2.0f, std::clamp(width * 0.5f, kMinimumViewWidth, 1.0f));
}

void TrimDraft::zoomOut() {
    const float width = viewEnd_ - viewStart_;
    // Near an edge the centre shifts: 0.7 to 0.9 becomes 0.6 to 1, and a second call gives 0 to 1.
    placeView((viewStart_ + viewEnd_) / 2.0f, std::clamp(width * 2.0f, kMinimumViewWidth, 1.0f));
}

void TrimDraft::scrollTo(float start) {
    placeViewAt(clampRatio(start), viewEnd_ - viewStart_);
}

bool TrimDraft::canZoomIn() const {
    return viewEnd_ - viewStart_ > kZoomInLimit;
}

bool TrimDraft::canZoomOut() const {
    return viewEnd_ - viewStart_ < kZoomOutLimit;
}

void TrimDraft::loadFrom(const Segment& segment) {
    setTrim(segment.getTrimStartValue().get(), segment.getTrimEndValue().get());
    setFades(segment.getFadeInValue().get(), segment.getFadeOutValue().get());
    // Set directly, so loading sends no viewMoved.
    viewStart_ = 0.0f;
    viewEnd_ = 1.0f;
}

float TrimDraft::toViewRatio(float absolute) const {
    // Points outside the window map outside 0 to 1: with a view of 0.25 to 0.75, 1 gives 1.5.
    return (absolute - viewStart_) / (viewEnd_ - viewStart_);
}

float TrimDraft::toAbsoluteRatio(float viewRatio) const {
    return viewStart_ + viewRatio * (viewEnd_ - viewStart_);
}

void TrimDraft::addListener(Listener* listener) {
    listeners_.add(listener);
}

void TrimDraft::removeListener(Listener* listener) {
    listeners_.remove(listener);
}

void TrimDraft::placeView(float centre, float width) {
    placeViewAt(centre - width / 2.0f, width);
}

void TrimDraft::placeViewAt(float start, float width) {
    // Slides the window back instead of narrowing it: start 0.9 with width 0.5 gives 0.5 to 1. The
    // width must not exceed 1, or the clamp's bounds would cross.
    viewStart_ = std::clamp(start, 0.0f, 1.0f - width);
    viewEnd_ = std::min(viewStart_ + width, 1.0f);
    notifyViewMoved();
}

void TrimDraft::notifyViewMoved() {
    // A listener may unregister itself or another from inside the call.
    listeners_.notify([](Listener& listener) { listener.viewMoved(); });
}

} // namespace tk::qel::core
