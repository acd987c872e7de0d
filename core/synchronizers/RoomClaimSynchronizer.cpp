#include "core/synchronizers/RoomClaimSynchronizer.h"

#include <utility>

#include "core/platform/IRoomLock.h"

namespace tk::qel::core {

RoomClaimSynchronizer::RoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                             IValue<std::optional<std::string>>& roomUuid,
                                             IValue<bool>& roomInUse)
    : lock_(std::move(lock))
    , roomUuid_(roomUuid)
    , roomInUse_(roomInUse) {
    roomUuid_.addListener(this);
}

RoomClaimSynchronizer::~RoomClaimSynchronizer() {
    roomUuid_.removeListener(this);
    lock_->release();
}

void RoomClaimSynchronizer::valueChanged(std::optional<std::string> roomUuid) {
    if (roomUuid && roomUuid == held_)
        return;
    held_.reset();
    if (!roomUuid) {
        lock_->release();
        roomInUse_.set(false);
        return;
    }
    if (lock_->acquire(*roomUuid)) {
        held_ = std::move(roomUuid);
        roomInUse_.set(false);
    } else {
        roomInUse_.set(true);
    }
}

} // namespace tk::qel::core
