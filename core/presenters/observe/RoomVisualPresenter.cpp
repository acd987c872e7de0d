/*
 * Copies three observable dimensions to the view through push(), which the constructor and each
 * change notification share.
 */
#include "core/presenters/observe/RoomVisualPresenter.h"

#include <utility>

namespace tk::qel::core {

RoomVisualPresenter::RoomVisualPresenter(std::unique_ptr<IRoomVisual> view, IValue<float>& width,
                                         IValue<float>& height, IValue<float>& depth)
    : view_(std::move(view))
    , width_(width)
    , height_(height)
    , depth_(depth) {
    subscriptions_.add(width_, this);
    subscriptions_.add(height_, this);
    subscriptions_.add(depth_, this);
    push();
}

// One listener serves all three values and the argument does not tell which of them changed, so it
// is ignored and all three are read again.
void RoomVisualPresenter::valueChanged(float) {
    push();
}

void RoomVisualPresenter::push() {
    view_->setWidth(width_.get());
    view_->setHeight(height_.get());
    view_->setDepth(depth_.get());
}

} // namespace tk::qel::core
