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
    std::vector<std::vector<float>> channels;
    const auto& clip = gesture_.getAudioCache();
    if (clip && !clip->isEmpty()) {
        for (std::size_t channel = 0; channel < clip->getNumChannels(); ++channel)
            channels.push_back(clip->getChannel(channel));
    }
    view_->setWaveformData(channels);
}

} // namespace tk::qel::core
