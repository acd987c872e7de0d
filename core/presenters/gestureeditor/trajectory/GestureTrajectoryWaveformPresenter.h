#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/model/gesture/Gesture.h"
#include "core/platform/IBackgroundWork.h"
#include "core/presenters/gestureeditor/trajectory/ITrajectoryWaveform.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Feeds the top view the level of the gesture's dry sound along its path:
// the first channel's samples re-binned to path positions by the motion
// curve; an empty list without a sound. Follows the dry clip and the motion
// curve; a new binaural render changes nothing.
//
// The re-binning walks every sample (28.8 million for ten stereo minutes) and
// makes a list as long, so it runs on the owned background runner: the view
// keeps what it shows until the newest mapping lands, a change while one runs
// stops that one between blocks and asks anew, and a result that lands after
// a newer change is dropped. A gesture without a sound shows nothing at once.
// What the view lets go of is freed on the runner too. [message thread]
class GestureTrajectoryWaveformPresenter final : public IPresenter,
                                                 public Gesture::Listener,
                                                 public IValue<std::vector<MotionNode>>::Listener {
public:
    // Registers with the gesture, then with its motion value, and asks for
    // the first mapping.
    GestureTrajectoryWaveformPresenter(std::unique_ptr<ITrajectoryWaveform> view, Gesture& gesture,
                                       std::unique_ptr<IBackgroundWork> runner);
    // Stops the mapping under way and waits for its runner, so that nothing
    // lands afterwards.
    ~GestureTrajectoryWaveformPresenter() override;

    GestureTrajectoryWaveformPresenter(const GestureTrajectoryWaveformPresenter&) = delete;
    GestureTrajectoryWaveformPresenter&
    operator=(const GestureTrajectoryWaveformPresenter&) = delete;

    void audioCacheChanged() override;
    void valueChanged(std::vector<MotionNode> motion) override;

private:
    void push();
    void show(std::vector<float> levels);
    // Frees what the view let go of on the runner.
    void retire(std::shared_ptr<const void> held);

    std::unique_ptr<ITrajectoryWaveform> view_;
    Gesture& gesture_;
    // The newest request; 0 once none is wanted. Shared with the works, which
    // give up when it is no longer theirs.
    std::shared_ptr<std::atomic<std::uint64_t>> wanted_ =
        std::make_shared<std::atomic<std::uint64_t>>(0);
    std::uint64_t requests_ = 0;
    // Destroyed after the subscriptions, before the rest: waits for the work
    // under way, which stops at once, and runs no job's end afterwards.
    std::unique_ptr<IBackgroundWork> runner_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
