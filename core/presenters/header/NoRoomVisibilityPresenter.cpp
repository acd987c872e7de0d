/*
 * Shows the cover while the room identifier is absent and hides it otherwise.
 */
#include "core/presenters/header/NoRoomVisibilityPresenter.h"

#include "core/views/IShowable.h"

namespace tk::qel::core {

NoRoomVisibilityPresenter::NoRoomVisibilityPresenter(IShowable& cover,
                                                     IValue<std::optional<std::string>>& roomUuid)
    : cover_(cover) {
    subscriptions_.add(roomUuid, this);
    cover_.setVisible(!roomUuid.get().has_value());
}

// Only presence counts: an identifier holding empty text would still hide the cover.
void NoRoomVisibilityPresenter::valueChanged(std::optional<std::string> uuid) {
    cover_.setVisible(!uuid.has_value());
}

} // namespace tk::qel::core
