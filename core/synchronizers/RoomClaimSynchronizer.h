#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/values/ISynchronizer.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IRoomLock;

// Claims the open room against every other instance. On each change of the
// room identifier: the same identifier as the one held changes nothing;
// another identifier is claimed (the lock first gives up any room it held)
// and the room-in-use flag is set exactly when the claim is refused; no
// identifier releases the claim and clears the flag. A refused claim is not
// retried until the identifier changes again.
//
// Construction only registers (no room is open yet when the processor builds
// it); destruction unregisters and releases the claim.
//
// Message thread only. The lock is owned; the two values are borrowed.
class RoomClaimSynchronizer final : public ISynchronizer,
                                    public IValue<std::optional<std::string>>::Listener {
public:
    RoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                          IValue<std::optional<std::string>>& roomUuid, IValue<bool>& roomInUse);
    ~RoomClaimSynchronizer() override;

    RoomClaimSynchronizer(const RoomClaimSynchronizer&) = delete;
    RoomClaimSynchronizer& operator=(const RoomClaimSynchronizer&) = delete;

    void valueChanged(std::optional<std::string> roomUuid) override;

private:
    std::unique_ptr<IRoomLock> lock_;
    IValue<std::optional<std::string>>& roomUuid_;
    IValue<bool>& roomInUse_;
    // The identifier this instance holds the claim on.
    std::optional<std::string> held_;
};

} // namespace tk::qel::core
