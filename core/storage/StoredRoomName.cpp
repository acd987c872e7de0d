/*
 * Reads a single member out of a room's JSON text, without building the room.
 */
#include "core/storage/StoredRoomName.h"

#include "core/storage/IJsonSerializer.h"
#include "core/storage/JsonValue.h"

namespace tk::qel::core {

std::optional<std::string> storedRoomName(const IJsonSerializer& serializer,
                                          const std::string& roomJson) {
    const auto json = serializer.parse(roomJson);
    if (!json)
        return std::nullopt;
    const JsonValue* name = json->getProperty("name");
    // A missing member and one that is not text both end as null here.
    const std::string* text = name != nullptr ? name->asString() : nullptr;
    if (text == nullptr)
        return std::nullopt;
    return *text;
}

} // namespace tk::qel::core
