/*
 * Derives the button's state from whether the room identifier holds a value.
 */
#include "core/presenters/room/RoomCancelEnablePresenter.h"

#include <utility>

namespace tk::qel::core {

RoomCancelEnablePresenter::RoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton,
                                                     IValue<std::optional<std::string>>& roomUuid)
    : cancelButton_(std::move(cancelButton))
    , roomUuid_(roomUuid) {
    subscriptions_.add(roomUuid_, this);
    // The argument is ignored and the state is read from roomUuid_, so nullopt here does not
    // disable the button while a room is open.
    valueChanged(std::nullopt);
}

void RoomCancelEnablePresenter::valueChanged(std::optional<std::string>) {
    cancelButton_->setEnabled(roomUuid_.get().has_value());
}

} // namespace tk::qel::core
