#include "core/presenters/header/RoomInUseVisibilityPresenter.h"

#include "core/views/IShowable.h"

namespace tk::qel::core {

RoomInUseVisibilityPresenter::RoomInUseVisibilityPresenter(IShowable& overlay,
                                                           IValue<bool>& roomInUse)
    : overlay_(overlay)
    , roomInUse_(roomInUse) {
    roomInUse_.addListener(this);
    overlay_.setVisible(roomInUse_.get());
}

RoomInUseVisibilityPresenter::~RoomInUseVisibilityPresenter() {
    roomInUse_.removeListener(this);
}

void RoomInUseVisibilityPresenter::valueChanged(bool inUse) {
    overlay_.setVisible(inUse);
}

} // namespace tk::qel::core
