#pragma once

#include <utility>

namespace tk::qel::core {

class Segment;

// The trim edit in progress behind the trim overlay: the kept range and the
// two fades that a commit will write, and the window of the whole sound that
// the waveform shows. All values are ratios of the whole sound, except the
// fades, which are ratios of the kept part. Touches no file and no gesture.
// [message thread]
class ITrimDraft {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The view window moved or changed its width.
        virtual void viewMoved() = 0;
        // The kept range changed.
        virtual void trimChanged() {}
    };

    virtual ~ITrimDraft() = default;
    // Both clamped to 0..1 (NaN as 0) and ordered. Notifies trimChanged
    // when the range changed.
    virtual void setTrim(float start, float end) = 0;
    // Stored as they are, without limits. Does not notify.
    virtual void setFades(float fadeIn, float fadeOut) = 0;
    // The window between the two ratios (clamped, either order), at least
    // kMinimumViewWidth wide about their midpoint and kept inside 0..1.
    // Notifies.
    virtual void setView(float start, float end) = 0;
    // Halve or double the width about the window's centre, within
    // kMinimumViewWidth..1, kept inside 0..1. Notify.
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    // Moves the window to start there, keeping its width, kept inside 0..1.
    // Notifies.
    virtual void scrollTo(float start) = 0;
    // False once the window is at (about) its minimum width.
    virtual bool canZoomIn() const = 0;
    // False once the window shows (about) the whole sound.
    virtual bool canZoomOut() const = 0;
    // The segment's trim (clamped and ordered) and fades; the view goes back
    // to the whole sound. Notifies trimChanged as setTrim does, nothing
    // else.
    virtual void loadFrom(const Segment& segment) = 0;
    virtual float getTrimStart() const = 0;
    virtual float getTrimEnd() const = 0;
    virtual float getFadeIn() const = 0;
    virtual float getFadeOut() const = 0;
    virtual float getViewStart() const = 0;
    virtual float getViewEnd() const = 0;
    // A ratio of the whole sound as a ratio of the view (outside 0..1 when
    // the position lies outside the view), and back.
    virtual float toViewRatio(float absolute) const = 0;
    virtual float toAbsoluteRatio(float viewRatio) const = 0;
    // (trim start, trim end).
    virtual std::pair<float, float> getAbsoluteRange() const = 0;
    // True when the kept range is not empty.
    virtual bool isCommittable() const = 0;
    // A null pointer and a second registration are ignored.
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
