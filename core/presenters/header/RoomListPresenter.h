#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/presenters/header/IRoomMenu.h"
#include "core/storage/IRoomCatalog.h"
#include "core/storage/IRoomLoader.h"
#include "core/storage/IRoomSaver.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IConfirmation.h"

namespace tk::qel::core {

// The room menu's "Open Room" submenu. Each time the menu opens it lists the
// rooms on disk afresh, by name (the open room included), and offers the
// commands on the open room only while one is open. Choosing a room
// first writes the open room's room.json, so none of its edits are lost, and
// then loads the chosen room into the same room object (choosing the open
// room saves it and loads it again). A room another instance holds is not
// written; when the write fails, the user is asked whether to switch anyway.
// [message thread] the load decodes synchronously.
class RoomListPresenter final : public IPresenter, public IRoomMenu::Listener {
public:
    // `roomUuid` and `roomInUse` are the room's identifier and the editor
    // state's flag, read to tell a failed write from one that is not due.
    // Registers with the menu.
    RoomListPresenter(std::unique_ptr<IRoomMenu> menu, std::unique_ptr<IRoomCatalog> catalog,
                      std::unique_ptr<IRoomLoader> loader, std::unique_ptr<IRoomSaver> saver,
                      std::unique_ptr<IConfirmation> confirmation,
                      const IValue<std::optional<std::string>>& roomUuid,
                      const IValue<bool>& roomInUse);

    RoomListPresenter(const RoomListPresenter&) = delete;
    RoomListPresenter& operator=(const RoomListPresenter&) = delete;

    void aboutToShow() override;
    void roomSelected(const std::string& uuid) override;

private:
    std::unique_ptr<IRoomMenu> menu_;
    std::unique_ptr<IRoomCatalog> catalog_;
    std::unique_ptr<IRoomLoader> loader_;
    std::unique_ptr<IRoomSaver> saver_;
    std::unique_ptr<IConfirmation> confirmation_;
    const IValue<std::optional<std::string>>& roomUuid_;
    const IValue<bool>& roomInUse_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
