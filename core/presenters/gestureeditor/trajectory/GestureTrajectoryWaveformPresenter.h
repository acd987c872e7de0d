#pragma once

#include <memory>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/model/gesture/Gesture.h"
#include "core/presenters/gestureeditor/trajectory/ITrajectoryWaveform.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Feeds the top view the level of the gesture's dry sound along its path:
// the first channel's samples re-binned to path positions by the motion
// curve; an empty list without a sound. Follows the dry clip and the motion
// curve; a new binaural render changes nothing. [message thread]
class GestureTrajectoryWaveformPresenter final : public IPresenter,
                                                 public Gesture::Listener,
                                                 public IValue<std::vector<MotionNode>>::Listener {
public:
    // Registers with the gesture, then with its motion value, and pushes.
    GestureTrajectoryWaveformPresenter(std::unique_ptr<ITrajectoryWaveform> view, Gesture& gesture);

    GestureTrajectoryWaveformPresenter(const GestureTrajectoryWaveformPresenter&) = delete;
    GestureTrajectoryWaveformPresenter&
    operator=(const GestureTrajectoryWaveformPresenter&) = delete;

    void audioCacheChanged() override;
    void valueChanged(std::vector<MotionNode> motion) override;

private:
    void push();

    std::unique_ptr<ITrajectoryWaveform> view_;
    Gesture& gesture_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
