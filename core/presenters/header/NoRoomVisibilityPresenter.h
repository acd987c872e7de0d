#pragma once

#include <optional>
#include <string>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

class IShowable;

// The no-room cover is visible exactly while no room is open (the room has
// no identifier): a session whose room could not be opened, the last room
// deleted, a first room that could not be made. Edits made then would go to
// a room that exists only in memory and never reach the disk, so the views
// stay covered until a room opens. [message thread]
class NoRoomVisibilityPresenter final : public IPresenter,
                                        public IValue<std::optional<std::string>>::Listener {
public:
    // Registers with the identifier and shows the current state.
    NoRoomVisibilityPresenter(IShowable& cover, IValue<std::optional<std::string>>& roomUuid);

    NoRoomVisibilityPresenter(const NoRoomVisibilityPresenter&) = delete;
    NoRoomVisibilityPresenter& operator=(const NoRoomVisibilityPresenter&) = delete;

    void valueChanged(std::optional<std::string> uuid) override;

private:
    IShowable& cover_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
