#pragma once

#include "core/import/ITrimDraft.h"
#include "core/values/Listeners.h"

namespace tk::qel::core {

// Starts as trim 0..1, no fades, view 0..1. Invariants: 0 <= trim start <=
// trim end <= 1; 0 <= view start, view end <= 1, view end - view start >=
// kMinimumViewWidth. [message thread]
class TrimDraft final : public ITrimDraft {
public:
    // The narrowest window: 1/5000 of the sound.
    static constexpr float kMinimumViewWidth = 0.0002f;

    void setTrim(float start, float end) override;
    void setFades(float fadeIn, float fadeOut) override;
    void setView(float start, float end) override;
    void zoomIn() override;
    void zoomOut() override;
    void scrollTo(float start) override;
    bool canZoomIn() const override;
    bool canZoomOut() const override;
    void loadFrom(const Segment& segment) override;
    float getTrimStart() const override { return trimStart_; }
    float getTrimEnd() const override { return trimEnd_; }
    float getFadeIn() const override { return fadeIn_; }
    float getFadeOut() const override { return fadeOut_; }
    float getViewStart() const override { return viewStart_; }
    float getViewEnd() const override { return viewEnd_; }
    float toViewRatio(float absolute) const override;
    float toAbsoluteRatio(float viewRatio) const override;
    std::pair<float, float> getAbsoluteRange() const override { return {trimStart_, trimEnd_}; }
    bool isCommittable() const override { return trimEnd_ > trimStart_; }
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    // Places a window of `width` (already limited) centred on `centre`,
    // shifted to lie inside 0..1, and notifies.
    void placeView(float centre, float width);
    // Places the window to start at `start`, keeping its width, and notifies.
    void placeViewAt(float start, float width);
    void notifyViewMoved();

    ListenerList<Listener> listeners_;
    float trimStart_ = 0.0f;
    float trimEnd_ = 1.0f;
    float fadeIn_ = 0.0f;
    float fadeOut_ = 0.0f;
    float viewStart_ = 0.0f;
    float viewEnd_ = 1.0f;
};

} // namespace tk::qel::core
