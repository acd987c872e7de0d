#pragma once

#include <optional>
#include <string>

namespace tk::qel::core {

// The host session's state blob as text: the open room's identifier, or the
// empty string when no room is open.
std::string serializeSessionState(const std::optional<std::string>& roomUuid);

// The room identifier held by a session state text. No value for the empty
// text, and none for any text that is not a canonical version-4 identifier
// (the text comes from the host and names a folder, so nothing else is
// trusted). A valid identifier comes back unchanged.
std::optional<std::string> deserializeSessionState(const std::string& text);

} // namespace tk::qel::core
