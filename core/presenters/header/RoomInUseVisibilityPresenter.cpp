/*
 * Mirrors one flag onto the overlay: the constructor pushes the current value, since registering
 * comes first and later changes arrive through valueChanged().
 */
#include "core/presenters/header/RoomInUseVisibilityPresenter.h"

#include "core/views/IShowable.h"

namespace tk::qel::core {

RoomInUseVisibilityPresenter::RoomInUseVisibilityPresenter(IShowable& overlay,
                                                           IValue<bool>& roomInUse)
    : overlay_(overlay)
    , roomInUse_(roomInUse) {
    subscriptions_.add(roomInUse_, this);
    overlay_.setVisible(roomInUse_.get());
}

void RoomInUseVisibilityPresenter::valueChanged(bool inUse) {
    overlay_.setVisible(inUse);
}

} // namespace tk::qel::core
