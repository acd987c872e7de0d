#pragma once

#include <cstdint>

namespace tk::qel::core {

// What the room editor does when it is opened: create a new room or edit the
// open one. The values are fixed.
enum class RoomMode : std::int32_t {
    New = 0,  // titled "NEW ROOM"
    Edit = 1, // titled "ROOM SETTINGS"
};

} // namespace tk::qel::core
