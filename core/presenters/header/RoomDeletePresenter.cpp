/*
 * Turns one menu choice into a sequence that runs to its end only if the folder is really deleted.
 * selectionChanged() first checks its guards, then deletes on disk, and only after that changes
 * the room in memory, handing over either to the loader or to the room editor.
 */
#include "core/presenters/header/RoomDeletePresenter.h"

#include <utility>
#include <vector>

#include "core/model/room/Room.h"
#include "core/storage/RoomEntry.h"

namespace tk::qel::core {

RoomDeletePresenter::RoomDeletePresenter(std::unique_ptr<IComboBox> roomMenu,
                                         std::unique_ptr<ITextEditor> nameField,
                                         std::unique_ptr<IAppDataDirectory> appData,
                                         std::unique_ptr<IRoomCatalog> catalog,
                                         std::unique_ptr<IRoomLoader> loader, IShowable& roomEditor,
                                         IValue<RoomMode>& mode, Room& room,
                                         const IValue<bool>& roomInUse)
    : roomMenu_(std::move(roomMenu))
    , nameField_(std::move(nameField))
    , appData_(std::move(appData))
    , catalog_(std::move(catalog))
    , loader_(std::move(loader))
    , roomEditor_(roomEditor)
    , mode_(mode)
    , room_(room)
    , roomInUse_(roomInUse) {
    subscriptions_.add(*roomMenu_, this);
}

void RoomDeletePresenter::selectionChanged(int id) {
    if (id != kDeleteRoomId)
        return;
    const auto uuid = room_.getUuidValue().get();
    if (!uuid || roomInUse_.get())
        return;
    // A failed deletion returns before the identifier or anything else in memory has changed, so
    // the room stays open as it was.
    if (!appData_->deleteSubdirectory(*uuid))
        return;
    room_.getUuidValue().set(std::nullopt);
    // Listed only after the deletion, so that the choice is made from what is left; front() needs
    // the check for an empty list.
    const std::vector<RoomEntry> rooms = catalog_->list();
    if (!rooms.empty()) {
        loader_->load(rooms.front().uuid);
        return;
    }
    room_.clear();
    mode_.set(RoomMode::New);
    nameField_->setText(std::string());
    roomEditor_.setVisible(true);
}

} // namespace tk::qel::core
