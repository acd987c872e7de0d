#pragma once

#include "core/model/room/RoomState.h"

#include <optional>
#include <string>

namespace tk::qel::core {

// Converts a room's plain copy to room.json text and back.
class IJsonConverter {
public:
    virtual ~IJsonConverter() = default;

    // Every key, in the file's order; absent values are written as defaults.
    virtual std::string toJson(const RoomState& state) const = 0;
    // No value when the text does not parse, holds no object or holds a room
    // whose own text would be longer than kMaxRoomJsonBytes. Anything
    // damaged inside it makes that field absent, skips that element, clamps
    // it or falls back to a default, and sets the state's `repaired` flag;
    // reading never fails after a successful parse.
    virtual std::optional<RoomState> fromJson(const std::string& text) const = 0;
};

} // namespace tk::qel::core
