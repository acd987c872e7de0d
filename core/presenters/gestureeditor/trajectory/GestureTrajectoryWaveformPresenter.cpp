#include "core/presenters/gestureeditor/trajectory/GestureTrajectoryWaveformPresenter.h"

#include <utility>

#include "core/curves/Curves.h"
#include "core/platform/WorkStopScope.h"

namespace tk::qel::core {

GestureTrajectoryWaveformPresenter::GestureTrajectoryWaveformPresenter(
    std::unique_ptr<ITrajectoryWaveform> view, Gesture& gesture,
    std::unique_ptr<IBackgroundWork> runner)
    : view_(std::move(view))
    , gesture_(gesture)
    , runner_(std::move(runner)) {
    subscriptions_.add(gesture_, this);
    subscriptions_.add(gesture_.getMotionValue(), this);
    push();
}

GestureTrajectoryWaveformPresenter::~GestureTrajectoryWaveformPresenter() {
    // The work under way gives up at its next block; the runner, destroyed
    // next, waits for that and runs its end no more.
    wanted_->store(0);
}

void GestureTrajectoryWaveformPresenter::audioCacheChanged() {
    push();
}

void GestureTrajectoryWaveformPresenter::valueChanged(std::vector<MotionNode>) {
    push();
}

void GestureTrajectoryWaveformPresenter::push() {
    const std::uint64_t request = ++requests_;
    wanted_->store(request);
    std::shared_ptr<const AudioClip> clip = gesture_.getAudioCache();
    if (!clip || clip->isEmpty()) {
        show({});
        return;
    }
    auto result = std::make_shared<std::vector<float>>();
    runner_->post(
        [clip = std::move(clip), motion = gesture_.getMotionValue().get(), wanted = wanted_,
         request, result] {
            const auto givenUp = [&] { return isWorkStopRequested() || wanted->load() != request; };
            std::vector<float> levels =
                mapWaveformToPositions(clip->getChannel(0), motion, givenUp);
            if (!givenUp())
                *result = std::move(levels);
        },
        [this, request, result] {
            if (request != requests_) {
                // A newer change asked for another mapping: this one is stale.
                if (!result->empty())
                    retire(std::make_shared<std::vector<float>>(std::move(*result)));
                return;
            }
            // Empty only when the runner stopped it: what shows stays.
            if (!result->empty())
                show(std::move(*result));
        });
}

void GestureTrajectoryWaveformPresenter::show(std::vector<float> levels) {
    retire(view_->setWaveformData(std::move(levels)));
}

void GestureTrajectoryWaveformPresenter::retire(std::shared_ptr<const void> held) {
    if (held)
        runner_->post([held = std::move(held)]() mutable { held.reset(); }, {});
}

} // namespace tk::qel::core
