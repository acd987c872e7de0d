#include "core/presenters/header/RoomDeletePresenter.h"

#include <utility>
#include <vector>

#include "core/storage/RoomEntry.h"

namespace tk::qel::core {

RoomDeletePresenter::RoomDeletePresenter(
    std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
    std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IRoomCatalog> catalog,
    std::unique_ptr<IRoomLoader> loader, IShowable& roomEditor, IValue<RoomMode>& mode,
    IValue<std::optional<std::string>>& roomUuid, const IValue<bool>& roomInUse)
    : roomMenu_(std::move(roomMenu))
    , nameField_(std::move(nameField))
    , appData_(std::move(appData))
    , catalog_(std::move(catalog))
    , loader_(std::move(loader))
    , roomEditor_(roomEditor)
    , mode_(mode)
    , roomUuid_(roomUuid)
    , roomInUse_(roomInUse) {
    subscriptions_.add(*roomMenu_, this);
}

void RoomDeletePresenter::selectionChanged(int id) {
    if (id != kDeleteRoomId)
        return;
    const auto uuid = roomUuid_.get();
    if (!uuid || roomInUse_.get())
        return;
    if (!appData_->deleteSubdirectory(*uuid))
        return;
    roomUuid_.set(std::nullopt);
    const std::vector<RoomEntry> rooms = catalog_->list();
    if (!rooms.empty()) {
        loader_->load(rooms.front().uuid);
        return;
    }
    mode_.set(RoomMode::New);
    nameField_->setText(std::string());
    roomEditor_.setVisible(true);
}

} // namespace tk::qel::core
