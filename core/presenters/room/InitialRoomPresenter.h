#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/model/room/RoomMode.h"
#include "core/storage/IRoomCreator.h"
#include "core/storage/IRoomNameRegistry.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/IShowable.h"

namespace tk::qel::core {

// Makes sure a room is open when the editor opens: on an instance without a
// room it creates one named "My First Room" (or the first free "My First
// Room (n)") with the Studio preset. When that fails it opens the room editor
// for a new room, so the user can name and create one by hand. All its work
// happens in the constructor; the editor builds it after every other
// presenter, so they all hear the first room's values. [message thread]
class InitialRoomPresenter final : public IPresenter {
public:
    InitialRoomPresenter(IShowable& roomEditor, std::unique_ptr<IRoomCreator> creator,
                         std::unique_ptr<IRoomNameRegistry> names, IValue<RoomMode>& mode,
                         IValue<std::optional<std::string>>& roomUuid);
    ~InitialRoomPresenter() override;

    InitialRoomPresenter(const InitialRoomPresenter&) = delete;
    InitialRoomPresenter& operator=(const InitialRoomPresenter&) = delete;

    static constexpr const char* kBaseName = "My First Room";

private:
    std::unique_ptr<IRoomCreator> creator_;
    std::unique_ptr<IRoomNameRegistry> names_;
};

} // namespace tk::qel::core
