/*
 * Passes a motion curve between an owned editor view and the model value; a size check guards the
 * way into the model and a comparison guards the way back.
 */
#include "core/presenters/gestureeditor/motion/GestureMotionPresenter.h"

#include <utility>

namespace tk::qel::core {

GestureMotionPresenter::GestureMotionPresenter(std::unique_ptr<IMotionView> view,
                                               IValue<std::vector<MotionNode>>& motion)
    : view_(std::move(view))
    , motion_(motion) {
    subscriptions_.add(*view_, this);
    subscriptions_.add(motion_, this);
    view_->setMotion(motion_.get());
}

void GestureMotionPresenter::motionEditEnded() {
    std::vector<MotionNode> edited = view_->getMotion();
    if (edited.size() >= 2)
        motion_.set(std::move(edited));
    else
        view_->setMotion(motion_.get());
}

void GestureMotionPresenter::valueChanged(std::vector<MotionNode> nodes) {
    // After a committed edit the view already holds these nodes, so the comparison keeps it from
    // being handed its own result.
    if (view_->getMotion() != nodes)
        view_->setMotion(nodes);
}

} // namespace tk::qel::core
