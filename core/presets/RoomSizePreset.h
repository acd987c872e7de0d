#pragma once

#include <string>

namespace tk::qel::core {

// The named room sizes, 0 to 12, and Custom (13) for any size that matches
// none of them.
enum class RoomSizePreset : int {
    Booth = 0,
    Car = 1,
    Bathroom = 2,
    Bedroom = 3,
    Studio = 4,
    Kitchen = 5,
    SmallRoom = 6,
    LargeRoom = 7,
    LiveVenue = 8,
    Church = 9,
    Corridor = 10,
    Cathedral = 11,
    Station = 12,
    Custom = 13,
};

// Display name of a preset; "Custom" for 13 and for any value outside 0..12.
std::string roomSizePresetName(RoomSizePreset preset);

} // namespace tk::qel::core
