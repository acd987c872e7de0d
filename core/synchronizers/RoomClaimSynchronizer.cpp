/*
 * Follows the room identifier with a lock and keeps the outcome as held (held_ set), refused
 * (in-use flag set) or not lockable (unlockable_ set). A new identifier reaches claim through
 * valueChanged, and claim sorts the result. The tick repeats the two failed kinds differently: a
 * refused room is tried on each tick and reloaded once won, while an unlockable one waits out a
 * countdown and is not reloaded.
 */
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
                                             IRoomLoader& loader, IValue<std::string>* lockFault)
    : RoomClaimSynchronizer(std::move(lock), roomUuid, roomInUse) {
    // The shorter constructor has already registered for the identifier; this one adds the clock
    // and what its ticks need.
    clock_ = std::move(clock);
    loader_ = &loader;
    lockFault_ = lockFault;
    clock_->addListener(this);
}

RoomClaimSynchronizer::~RoomClaimSynchronizer() {
    if (clock_ != nullptr)
        clock_->removeListener(this);
    roomUuid_.removeListener(this);
    lock_->release();
}

void RoomClaimSynchronizer::valueChanged(std::optional<std::string> roomUuid) {
    // A refused or unlockable identifier is not in held_, so being told of it again claims at
    // once.
    if (roomUuid && roomUuid == held_)
        return;
    held_.reset();
    if (!roomUuid) {
        lock_->release();
        unlockable_ = false;
        setLockFault("");
        roomInUse_.set(false);
        return;
    }
    claim(roomUuid);
}

void RoomClaimSynchronizer::claim(const std::optional<std::string>& roomUuid) {
    if (lock_->acquire(*roomUuid)) {
        held_ = roomUuid;
        unlockable_ = false;
        setLockFault("");
        roomInUse_.set(false);
        return;
    }
    // An empty cause means another instance holds the room, so exactly one of unlockable_ and the
    // in-use flag ends up set.
    const std::string cause = lock_->getFailure();
    unlockable_ = !cause.empty();
    ticksToLockRetry_ = kLockRetryTicks;
    setLockFault(cause);
    roomInUse_.set(!unlockable_);
    if (clock_ != nullptr)
        clock_->wake();
}

bool RoomClaimSynchronizer::needsTicks() const {
    return unlockable_ || (!held_ && roomInUse_.get());
}

void RoomClaimSynchronizer::setLockFault(const std::string& cause) {
    if (lockFault_ == nullptr)
        return;
    lockFault_->set(cause.empty()
                        ? std::string()
                        : "This room could not be locked against other QEL instances: " + cause +
                              ". It stays open and is saved, but another instance "
                              "could open it as well.");
}

void RoomClaimSynchronizer::tick() {
    if (unlockable_) {
        // The countdown starts at 60, so the 60th tick tries again. That try may also find another
        // instance holding the room, which moves it to the refused state.
        if (--ticksToLockRetry_ > 0)
            return;
        // Still the room being edited here: nothing to read again.
        if (const auto roomUuid = roomUuid_.get())
            claim(roomUuid);
        return;
    }
    if (held_ || !roomInUse_.get())
        return;
    std::optional<std::string> roomUuid = roomUuid_.get();
    if (!roomUuid || !lock_->acquire(*roomUuid))
        return;
    // Marked as held before the load, so if loading sets the same identifier again, valueChanged
    // returns without a second claim.
    held_ = roomUuid;
    roomInUse_.set(false);
    if (loader_ != nullptr)
        loader_->load(*roomUuid);
}

} // namespace tk::qel::core
