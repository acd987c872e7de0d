/*
 * Copies the sizes set on three sliders to the room preview, at construction and whenever one of
 * them reports a change.
 */
#include "core/presenters/room/RoomSizePresenter.h"

#include <utility>

namespace tk::qel::core {

RoomSizePresenter::RoomSizePresenter(std::unique_ptr<ISlider> width,
                                     std::unique_ptr<ISlider> height,
                                     std::unique_ptr<ISlider> depth,
                                     std::unique_ptr<IRoomVisual> preview)
    : width_(std::move(width))
    , height_(std::move(height))
    , depth_(std::move(depth))
    , preview_(std::move(preview)) {
    subscriptions_.add(*width_, this);
    subscriptions_.add(*height_, this);
    subscriptions_.add(*depth_, this);
    valueChanged(0.0f);
}

// The argument does not tell which slider moved, so it is ignored and all three are read again;
// the constructor can therefore pass any number.
void RoomSizePresenter::valueChanged(float) {
    preview_->setWidth(width_->getValue());
    preview_->setHeight(height_->getValue());
    preview_->setDepth(depth_->getValue());
}

} // namespace tk::qel::core
