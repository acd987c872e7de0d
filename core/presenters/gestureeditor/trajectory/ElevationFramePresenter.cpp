/*
 * Copies a height value to an owned view, at construction and again on each change, reading the
 * value itself rather than the delivered number.
 */
#include "core/presenters/gestureeditor/trajectory/ElevationFramePresenter.h"

#include <utility>

namespace tk::qel::core {

ElevationFramePresenter::ElevationFramePresenter(std::unique_ptr<IElevationFrame> view,
                                                 IValue<float>& height)
    : view_(std::move(view))
    , height_(height) {
    subscriptions_.add(height_, this);
    view_->setRoomHeight(height_.get());
}

void ElevationFramePresenter::valueChanged(float) {
    view_->setRoomHeight(height_.get());
}

} // namespace tk::qel::core
