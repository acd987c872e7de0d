#include "core/presenters/gestureeditor/width/StereoWidthAxisPresenter.h"

#include <utility>

namespace tk::qel::core {

StereoWidthAxisPresenter::StereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> view,
                                                   IValue<float>& duration)
    : view_(std::move(view))
    , duration_(duration) {
    duration_.addListener(this);
    view_->setDuration(duration_.get());
}

StereoWidthAxisPresenter::~StereoWidthAxisPresenter() {
    duration_.removeListener(this);
}

void StereoWidthAxisPresenter::valueChanged(float) {
    view_->setDuration(duration_.get());
}

} // namespace tk::qel::core
