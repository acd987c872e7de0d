#include "core/presenters/gestureeditor/trajectory/GestureTrajectoryWaveformPresenter.h"

#include <utility>

#include "core/curves/Curves.h"

namespace tk::qel::core {

GestureTrajectoryWaveformPresenter::GestureTrajectoryWaveformPresenter(
    std::unique_ptr<ITrajectoryWaveform> view, Gesture& gesture)
    : view_(std::move(view))
    , gesture_(gesture) {
    subscriptions_.add(gesture_, this);
    subscriptions_.add(gesture_.getMotionValue(), this);
    push();
}

void GestureTrajectoryWaveformPresenter::audioCacheChanged() {
    push();
}

void GestureTrajectoryWaveformPresenter::valueChanged(std::vector<MotionNode>) {
    push();
}

void GestureTrajectoryWaveformPresenter::push() {
    const auto& clip = gesture_.getAudioCache();
    if (!clip || clip->isEmpty()) {
        view_->setWaveformData({});
        return;
    }
    view_->setWaveformData(
        mapWaveformToPositions(clip->getChannel(0), gesture_.getMotionValue().get()));
}

} // namespace tk::qel::core
