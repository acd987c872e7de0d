/*
 * Gives an owned view shared access to a gesture's audio samples, at construction and whenever the
 * audio cache changes.
 */
#include "core/presenters/gestureeditor/motion/GestureMotionWaveformPresenter.h"

#include <utility>
#include <vector>

namespace tk::qel::core {

GestureMotionWaveformPresenter::GestureMotionWaveformPresenter(
    std::unique_ptr<IMotionWaveform> view, Gesture& gesture)
    : view_(std::move(view))
    , gesture_(gesture) {
    subscriptions_.add(gesture_, this);
    audioCacheChanged();
}

void GestureMotionWaveformPresenter::audioCacheChanged() {
    const auto& clip = gesture_.getAudioCache();
    // A missing clip and an empty one are treated alike; the view is still called, so that it does
    // not go on using the channels of an earlier clip.
    if (!clip || clip->isEmpty()) {
        view_->setWaveformData(nullptr);
        return;
    }
    // The view holds the clip alive through its channels.
    view_->setWaveformData(
        std::shared_ptr<const IMotionWaveform::Channels>(clip, &clip->getChannels()));
}

} // namespace tk::qel::core
