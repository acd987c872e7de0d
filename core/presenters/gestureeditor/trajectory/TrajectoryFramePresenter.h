#pragma once

#include <memory>

#include "core/presenters/gestureeditor/trajectory/ITrajectoryFrame.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Keeps the top view's room footprint at the room's width and depth
// (metres): both current values at construction and after a change of
// either. [message thread]
class TrajectoryFramePresenter final : public IPresenter, public IValue<float>::Listener {
public:
    // Registers with the width, then with the depth, and pushes.
    TrajectoryFramePresenter(std::unique_ptr<ITrajectoryFrame> view, IValue<float>& width,
                             IValue<float>& depth);

    TrajectoryFramePresenter(const TrajectoryFramePresenter&) = delete;
    TrajectoryFramePresenter& operator=(const TrajectoryFramePresenter&) = delete;

    void valueChanged(float value) override;

private:
    void push();

    std::unique_ptr<ITrajectoryFrame> view_;
    IValue<float>& width_;
    IValue<float>& depth_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
