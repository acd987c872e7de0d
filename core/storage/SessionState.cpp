/*
 * Turns the session's room identifier into text and back; text that fails the identifier check
 * reads as no room.
 */
#include "core/storage/SessionState.h"

#include "core/storage/Uuid.h"

namespace tk::qel::core {

std::string serializeSessionState(const std::optional<std::string>& roomUuid) {
    return roomUuid.value_or(std::string());
}

std::optional<std::string> deserializeSessionState(const std::string& text) {
    if (!isCanonicalUuid(text))
        return std::nullopt;
    return text;
}

} // namespace tk::qel::core
