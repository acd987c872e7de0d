#include "core/synchronizers/RoomClaimSynchronizer.h"

#include <utility>

#include "core/platform/IRoomLock.h"
#include "core/storage/IRoomLoader.h"

namespace tk::qel::core {

RoomClaimSynchronizer::RoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                             IValue<std::optional<std::string>>& roomUuid,
                                             IValue<bool>& roomInUse)
    : lock_(std::move(lock))
    , roomUuid_(roomUuid)
    , roomInUse_(roomInUse) {
    roomUuid_.addListener(this);
}

RoomClaimSynchronizer::RoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                             IValue<std::optional<std::string>>& roomUuid,
                                             IValue<bool>& roomInUse, std::unique_ptr<IClock> clock,
                                             IRoomLoader& loader)
    : RoomClaimSynchronizer(std::move(lock), roomUuid, roomInUse) {
    clock_ = std::move(clock);
    loader_ = &loader;
    clock_->addListener(this);
}

RoomClaimSynchronizer::~RoomClaimSynchronizer() {
    if (clock_ != nullptr)
        clock_->removeListener(this);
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

void RoomClaimSynchronizer::tick() {
    if (held_ || !roomInUse_.get())
        return;
    std::optional<std::string> roomUuid = roomUuid_.get();
    if (!roomUuid || !lock_->acquire(*roomUuid))
        return;
    held_ = roomUuid;
    roomInUse_.set(false);
    if (loader_ != nullptr)
        loader_->load(*roomUuid);
}

} // namespace tk::qel::core
