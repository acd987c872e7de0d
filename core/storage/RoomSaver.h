#pragma once

#include <memory>

#include "core/storage/IRoomSaver.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IAppDataDirectory;
class Room;

// Writes the open room's room.json into its folder. Writes nothing when no
// room is open or while another instance holds the open room (`roomInUse`,
// the editor state's flag): a room this instance does not hold is never
// written. Message thread.
class RoomSaver final : public IRoomSaver {
public:
    RoomSaver(std::unique_ptr<IAppDataDirectory> directory, Room& room,
              const IValue<bool>& roomInUse);
    ~RoomSaver() override;

    bool save() override;

private:
    std::unique_ptr<IAppDataDirectory> directory_;
    Room& room_;
    const IValue<bool>& roomInUse_;
};

} // namespace tk::qel::core
