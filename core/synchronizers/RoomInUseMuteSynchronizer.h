#pragma once

#include "core/engine/IOutputMute.h"
#include "core/values/ValueGroupSynchronizer.h"

namespace tk::qel::core {

// Mutes the engine's output exactly while another instance holds the open
// room (the room-in-use flag of the editor state); the engine keeps running.
class RoomInUseMuteSynchronizer final : public ValueGroupSynchronizer<bool, IOutputMute, 1> {
public:
    RoomInUseMuteSynchronizer(IValue<bool>& roomInUse, IOutputMute& target);
};

} // namespace tk::qel::core
