/*
 * Shows duration_ on the time-axis view at construction and after each change; the listener's
 * argument is ignored, so the view gets what the value holds at that moment.
 */
#include "core/presenters/gestureeditor/width/StereoWidthAxisPresenter.h"

#include <utility>

namespace tk::qel::core {

StereoWidthAxisPresenter::StereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> view,
                                                   IValue<float>& duration)
    : view_(std::move(view))
    , duration_(duration) {
    subscriptions_.add(duration_, this);
    view_->setDuration(duration_.get());
}

void StereoWidthAxisPresenter::valueChanged(float) {
    view_->setDuration(duration_.get());
}

} // namespace tk::qel::core
