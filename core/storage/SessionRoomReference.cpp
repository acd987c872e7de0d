#include "core/storage/SessionRoomReference.h"

namespace tk::qel::core {

SessionRoomReference::SessionRoomReference(IValue<std::optional<std::string>>& roomUuid)
    : roomUuid_(roomUuid) {
    // The listener is a private base: handed over as one.
    subscriptions_.add(roomUuid_, static_cast<IValue<std::optional<std::string>>::Listener*>(this));
}

void SessionRoomReference::request(const std::string& uuid) {
    requested_ = uuid;
}

std::optional<std::string> SessionRoomReference::get() const {
    return requested_ ? requested_ : roomUuid_.get();
}

bool SessionRoomReference::isRequestUnopened() const {
    return requested_ && requested_ != roomUuid_.get();
}

void SessionRoomReference::valueChanged(std::optional<std::string>) {
    // Another room was opened (or the one asked for): the session names it.
    requested_.reset();
}

} // namespace tk::qel::core
