/*
 * A one-time startup step that runs through its fallbacks in order and stops at the first that
 * applies.
 */
#include "core/presenters/room/InitialRoomPresenter.h"

#include <utility>

namespace tk::qel::core {

InitialRoomPresenter::InitialRoomPresenter(IShowable& roomEditor,
                                           std::unique_ptr<IRoomCreator> creator,
                                           std::unique_ptr<IRoomNameRegistry> names,
                                           IValue<RoomMode>& mode,
                                           IValue<std::optional<std::string>>& roomUuid)
    : creator_(std::move(creator))
    , names_(std::move(names)) {
    if (roomUuid.get())
        return;
    // A true result means the room was created, so the editor stays closed.
    if (creator_->create(names_->makeFreeName(kBaseName)))
        return;
    // The mode is set before the editor shows, so it is already New when the editor appears.
    mode.set(RoomMode::New);
    roomEditor.setVisible(true);
}

InitialRoomPresenter::~InitialRoomPresenter() = default;

} // namespace tk::qel::core
