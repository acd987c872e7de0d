/*
 * Turns each new trajectory into path positions for its nodes and passes them to an owned view as
 * guides.
 */
#include "core/presenters/gestureeditor/motion/MotionReferenceLinesPresenter.h"

#include <utility>

#include "core/curves/Curves.h"

namespace tk::qel::core {

MotionReferenceLinesPresenter::MotionReferenceLinesPresenter(
    std::unique_ptr<IMotionReferenceLines> view, IValue<std::vector<TrajectoryNode>>& trajectory)
    : view_(std::move(view))
    , trajectory_(trajectory) {
    subscriptions_.add(trajectory_, this);
    valueChanged(trajectory_.get());
}

void MotionReferenceLinesPresenter::valueChanged(std::vector<TrajectoryNode> nodes) {
    // The delivered nodes are rasterized here, so the guides do not depend on a raster that
    // another listener keeps up to date.
    view_->setReferenceLines(trajectoryNodePositions(rasterize(nodes)));
}

} // namespace tk::qel::core
