#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IEnableable.h"

namespace tk::qel::core {

// The room editor's Cancel button is enabled exactly while a room is open:
// without one the editor can only be left by creating a room. Message
// thread.
class RoomCancelEnablePresenter final : public IPresenter,
                                        public IValue<std::optional<std::string>>::Listener {
public:
    // Registers with the room identifier and pushes.
    RoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton,
                              IValue<std::optional<std::string>>& roomUuid);

    RoomCancelEnablePresenter(const RoomCancelEnablePresenter&) = delete;
    RoomCancelEnablePresenter& operator=(const RoomCancelEnablePresenter&) = delete;

    void valueChanged(std::optional<std::string> roomUuid) override;

private:
    std::unique_ptr<IEnableable> cancelButton_;
    IValue<std::optional<std::string>>& roomUuid_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
