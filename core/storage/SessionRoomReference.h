#pragma once

#include <optional>
#include <string>

#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// The room the host's session names. A session may name a room this
// instance cannot open (its folder is missing, on another data folder or an
// unmounted disk, or its room.json does not read): the session keeps naming
// it, so that saving the session does not lose the reference for good, until
// another room is opened. Listens to the room's identifier; message thread.
class SessionRoomReference final : private IValue<std::optional<std::string>>::Listener {
public:
    explicit SessionRoomReference(IValue<std::optional<std::string>>& roomUuid);
    SessionRoomReference(const SessionRoomReference&) = delete;
    SessionRoomReference& operator=(const SessionRoomReference&) = delete;

    // The session asks for `uuid`; call before trying to open it.
    void request(const std::string& uuid);
    // The identifier the session names: the room asked for and not opened,
    // else the open room's.
    std::optional<std::string> get() const;
    // True while the session names a room that is not open.
    bool isRequestUnopened() const;

private:
    void valueChanged(std::optional<std::string> uuid) override;

    IValue<std::optional<std::string>>& roomUuid_;
    std::optional<std::string> requested_;
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
