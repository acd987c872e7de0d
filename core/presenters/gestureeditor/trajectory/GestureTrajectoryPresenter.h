#pragma once

#include <memory>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/WidthNode.h"
#include "core/presenters/gestureeditor/trajectory/ITrajectoryView.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Carries a gesture's trajectory between the model and one trajectory view
// (the top view or the side view) and commits the view's edits. Message
// thread.
//
// An edit that leaves no node resets the gesture: the single initial node,
// and with it the initial motion and stereo-width curves, so a gesture never
// holds an empty trajectory. A new trajectory reaches the view unless the
// view already shows exactly that list, so the view that made an edit is not
// handed its own result (its selection survives) while the other view is.
class GestureTrajectoryPresenter final : public IPresenter,
                                         public ITrajectoryView::Listener,
                                         public IValue<std::vector<TrajectoryNode>>::Listener {
public:
    // Registers with the view, then with the trajectory, and shows the
    // current trajectory.
    GestureTrajectoryPresenter(std::unique_ptr<ITrajectoryView> view,
                               IValue<std::vector<TrajectoryNode>>& trajectory,
                               IValue<std::vector<MotionNode>>& motion,
                               IValue<std::vector<WidthNode>>& stereoWidth);

    GestureTrajectoryPresenter(const GestureTrajectoryPresenter&) = delete;
    GestureTrajectoryPresenter& operator=(const GestureTrajectoryPresenter&) = delete;

    void trajectoryEditEnded() override;
    void valueChanged(std::vector<TrajectoryNode> nodes) override;

private:
    std::unique_ptr<ITrajectoryView> view_;
    IValue<std::vector<TrajectoryNode>>& trajectory_;
    IValue<std::vector<MotionNode>>& motion_;
    IValue<std::vector<WidthNode>>& stereoWidth_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
