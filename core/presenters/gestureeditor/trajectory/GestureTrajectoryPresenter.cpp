/*
 * Commits edits from an owned trajectory view to the model and sends model changes back to it. An
 * edit that ends empty resets three curves together, while other edits write only the trajectory.
 */
#include "core/presenters/gestureeditor/trajectory/GestureTrajectoryPresenter.h"

#include <utility>

#include "core/curves/Curves.h"

namespace tk::qel::core {

GestureTrajectoryPresenter::GestureTrajectoryPresenter(
    std::unique_ptr<ITrajectoryView> view, IValue<std::vector<TrajectoryNode>>& trajectory,
    IValue<std::vector<MotionNode>>& motion, IValue<std::vector<WidthNode>>& stereoWidth)
    : view_(std::move(view))
    , trajectory_(trajectory)
    , motion_(motion)
    , stereoWidth_(stereoWidth) {
    subscriptions_.add(*view_, this);
    subscriptions_.add(trajectory_, this);
    view_->setTrajectory(trajectory_.get());
}

void GestureTrajectoryPresenter::trajectoryEditEnded() {
    std::vector<TrajectoryNode> edited = view_->getTrajectory();
    if (!edited.empty()) {
        trajectory_.set(std::move(edited));
        return;
    }
    const std::vector<TrajectoryNode> initial = makeInitialTrajectory();
    // The view gets the initial nodes before the model does, so the comparison in valueChanged
    // finds them equal and does not set them a second time.
    view_->setTrajectory(initial);
    trajectory_.set(initial);
    // These follow the trajectory, so the initial motion and width are not set while the model
    // still holds the old path.
    motion_.set(makeInitialMotion());
    stereoWidth_.set(makeInitialStereoWidth());
}

void GestureTrajectoryPresenter::valueChanged(std::vector<TrajectoryNode> nodes) {
    if (view_->getTrajectory() != nodes)
        view_->setTrajectory(nodes);
}

} // namespace tk::qel::core
