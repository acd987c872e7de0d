/*
 * Feeds the in-use flag unchanged to IOutputMute::setMuted through the group base class.
 */
#include "core/synchronizers/RoomInUseMuteSynchronizer.h"

namespace tk::qel::core {

RoomInUseMuteSynchronizer::RoomInUseMuteSynchronizer(IValue<bool>& roomInUse, IOutputMute& target)
    : ValueGroupSynchronizer({&roomInUse}, target, {&IOutputMute::setMuted}, asIs) {}

} // namespace tk::qel::core
