#include "core/storage/RoomSaver.h"

#include <utility>

#include "core/model/Room.h"
#include "core/platform/IAppDataDirectory.h"

namespace tk::qel::core {

RoomSaver::RoomSaver(std::unique_ptr<IAppDataDirectory> directory, Room& room,
                     const IValue<bool>& roomInUse)
    : directory_(std::move(directory))
    , room_(room)
    , roomInUse_(roomInUse) {}

RoomSaver::~RoomSaver() = default;

bool RoomSaver::save() {
    const auto uuid = room_.getUuidValue().get();
    if (!uuid || roomInUse_.get())
        return false;
    return directory_->writeFile(*uuid, "room.json", room_.toJson());
}

} // namespace tk::qel::core
