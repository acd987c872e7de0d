#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/platform/IClock.h"
#include "core/values/ISynchronizer.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IRoomLock;
class IRoomLoader;

// Claims the open room against every other instance. On each change of the
// room identifier: the same identifier as the one held changes nothing;
// another identifier is claimed (the lock first gives up any room it held)
// and the room-in-use flag is set exactly when the claim is refused; no
// identifier releases the claim and clears the flag.
//
// With a clock, a refused claim is tried again on every tick: as soon as the
// other instance lets the room go, this one holds it, clears the flag (the
// notice goes, the output plays) and has the loader read the room's current
// room.json, which the other instance may have changed. Without a clock a
// refused claim waits for the identifier to change.
//
// A claim that fails because the lock itself cannot be made (the lock
// reports a cause) is no other instance's claim: the room stays open, plays
// and is saved, the room-in-use flag stays clear, and with a fault value the
// cause is reported there (cleared once a claim holds or no room is open).
// With a clock the claim is tried again about once a second.
//
// Construction only registers (no room is open yet when the processor builds
// it); destruction unregisters and releases the claim.
//
// [message thread] The lock is owned; the two values are borrowed.
class RoomClaimSynchronizer final : public ISynchronizer,
                                    public IValue<std::optional<std::string>>::Listener,
                                    public IClock::Listener {
public:
    RoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                          IValue<std::optional<std::string>>& roomUuid, IValue<bool>& roomInUse);
    // The taking-over claim: the clock is owned, the loader borrowed (it must
    // outlive this synchronizer).
    RoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                          IValue<std::optional<std::string>>& roomUuid, IValue<bool>& roomInUse,
                          std::unique_ptr<IClock> clock, IRoomLoader& loader,
                          IValue<std::string>* lockFault = nullptr);
    ~RoomClaimSynchronizer() override;

    // Ticks between two tries of a lock that could not be made.
    static constexpr int kLockRetryTicks = 60;

    RoomClaimSynchronizer(const RoomClaimSynchronizer&) = delete;
    RoomClaimSynchronizer& operator=(const RoomClaimSynchronizer&) = delete;

    void valueChanged(std::optional<std::string> roomUuid) override;
    void tick() override;
    // While a refused claim or a lock that could not be made is tried again.
    bool needsTicks() const override;

private:
    // Tries to claim `roomUuid`: held, refused by another instance (in use),
    // or not lockable (the room stays usable and the fault says why).
    void claim(const std::optional<std::string>& roomUuid);
    void setLockFault(const std::string& cause);

    std::unique_ptr<IRoomLock> lock_;
    IValue<std::optional<std::string>>& roomUuid_;
    IValue<bool>& roomInUse_;
    std::unique_ptr<IClock> clock_;
    IRoomLoader* loader_ = nullptr;
    IValue<std::string>* lockFault_ = nullptr;
    // The identifier this instance holds the claim on.
    std::optional<std::string> held_;
    // Set while the open room could not be locked at all; ticks to the next
    // try then.
    bool unlockable_ = false;
    int ticksToLockRetry_ = 0;
};

} // namespace tk::qel::core
