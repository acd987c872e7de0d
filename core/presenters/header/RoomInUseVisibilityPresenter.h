#pragma once

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

class IShowable;

// The room-in-use overlay is visible exactly while the room-in-use flag is
// set, whatever the view mode. [message thread]
class RoomInUseVisibilityPresenter final : public IPresenter, public IValue<bool>::Listener {
public:
    // Registers with the flag and shows the current state.
    RoomInUseVisibilityPresenter(IShowable& overlay, IValue<bool>& roomInUse);

    RoomInUseVisibilityPresenter(const RoomInUseVisibilityPresenter&) = delete;
    RoomInUseVisibilityPresenter& operator=(const RoomInUseVisibilityPresenter&) = delete;

    void valueChanged(bool inUse) override;

private:
    IShowable& overlay_;
    IValue<bool>& roomInUse_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
