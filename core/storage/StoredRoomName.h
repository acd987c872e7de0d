#pragma once

#include <optional>
#include <string>

namespace tk::qel::core {

class IJsonSerializer;

// The room name a room.json text holds: its text member "name", read without
// the rest of the file, so a room whose gestures are damaged still has one.
// No value when the text does not parse or holds no text "name".
std::optional<std::string> storedRoomName(const IJsonSerializer& serializer,
                                          const std::string& roomJson);

} // namespace tk::qel::core
