/*
 * Fills the room menu just before it shows and carries out a choice made in it. The catalog is
 * read in aboutToShow(), not kept here, while roomSelected() passes through the saver, and on
 * failure the confirmation, before it reaches the loader.
 */
#include "core/presenters/header/RoomListPresenter.h"

#include <utility>

#include "core/views/UnsavedRoomQuestion.h"

namespace tk::qel::core {

RoomListPresenter::RoomListPresenter(std::unique_ptr<IRoomMenu> menu,
                                     std::unique_ptr<IRoomCatalog> catalog,
                                     std::unique_ptr<IRoomLoader> loader,
                                     std::unique_ptr<IRoomSaver> saver,
                                     std::unique_ptr<IConfirmation> confirmation,
                                     const IValue<std::optional<std::string>>& roomUuid,
                                     const IValue<bool>& roomInUse)
    : menu_(std::move(menu))
    , catalog_(std::move(catalog))
    , loader_(std::move(loader))
    , saver_(std::move(saver))
    , confirmation_(std::move(confirmation))
    , roomUuid_(roomUuid)
    , roomInUse_(roomInUse) {
    subscriptions_.add(*menu_, this);
}

void RoomListPresenter::aboutToShow() {
    menu_->setRoomOpen(roomUuid_.get().has_value());
    menu_->setRooms(catalog_->list());
}

void RoomListPresenter::roomSelected(const std::string& uuid) {
    // With no open room, or one held elsewhere, save() is skipped by the short circuit below and
    // loading goes ahead without a question.
    const bool writeDue = roomUuid_.get().has_value() && !roomInUse_.get();
    if (!writeDue || saver_->save()) {
        loader_->load(uuid);
        return;
    }
    // The uuid is captured by copy because the parameter is a reference that may be gone if the
    // answer comes after this call returns.
    askToLeaveUnsavedRoom(*confirmation_, [this, uuid] { loader_->load(uuid); });
}

} // namespace tk::qel::core
