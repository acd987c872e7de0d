#pragma once

#include <memory>

#include "core/model/room/RoomMode.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/storage/IRoomCatalog.h"
#include "core/storage/IRoomLoader.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IComboBox.h"
#include "core/views/IShowable.h"
#include "core/views/ITextEditor.h"

namespace tk::qel::core {

class Room;

// The room menu's "Delete Room" (id 4; every other id is ignored): deletes
// the open room's whole folder without asking, closes the room (the claim
// is released) and opens the first remaining room by name; when none is
// left it empties the room of the deleted room's gestures and samples (no
// card, key or player is left of a room that is gone, also once the editor
// is closed without making one) and opens the room editor for a new room
// with an empty name, where Cancel is disabled. Nothing happens without an
// open room, while another instance holds the open room (such a room is
// never deleted from here; its room-in-use notice is showing), or when the
// folder cannot be deleted. [message thread]
class RoomDeletePresenter final : public IPresenter, public IComboBox::Listener {
public:
    // `roomInUse` is the editor state's flag. Registers with the menu.
    RoomDeletePresenter(std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
                        std::unique_ptr<IAppDataDirectory> appData,
                        std::unique_ptr<IRoomCatalog> catalog, std::unique_ptr<IRoomLoader> loader,
                        IShowable& roomEditor, IValue<RoomMode>& mode, Room& room,
                        const IValue<bool>& roomInUse);

    RoomDeletePresenter(const RoomDeletePresenter&) = delete;
    RoomDeletePresenter& operator=(const RoomDeletePresenter&) = delete;

    void selectionChanged(int id) override;

    static constexpr int kDeleteRoomId = 4;

private:
    std::unique_ptr<IComboBox> roomMenu_;
    std::unique_ptr<ITextEditor> nameField_;
    std::unique_ptr<IAppDataDirectory> appData_;
    std::unique_ptr<IRoomCatalog> catalog_;
    std::unique_ptr<IRoomLoader> loader_;
    IShowable& roomEditor_;
    IValue<RoomMode>& mode_;
    Room& room_;
    const IValue<bool>& roomInUse_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
