/*
 * Sends the room's width and depth to the view as one pair, whichever of the two changed.
 */
#include "core/presenters/gestureeditor/trajectory/TrajectoryFramePresenter.h"

#include <utility>

namespace tk::qel::core {

TrajectoryFramePresenter::TrajectoryFramePresenter(std::unique_ptr<ITrajectoryFrame> view,
                                                   IValue<float>& width, IValue<float>& depth)
    : view_(std::move(view))
    , width_(width)
    , depth_(depth) {
    subscriptions_.add(width_, this);
    subscriptions_.add(depth_, this);
    push();
}

// The value passed in does not tell which of the two changed, so it is ignored and push reads both
// afresh.
void TrajectoryFramePresenter::valueChanged(float) {
    push();
}

void TrajectoryFramePresenter::push() {
    view_->setRoomFootprint(width_.get(), depth_.get());
}

} // namespace tk::qel::core
