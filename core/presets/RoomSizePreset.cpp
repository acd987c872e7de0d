/*
 * Turns a preset into its display name by table row: 6 gives Small Room, while 13 has no row and
 * gives Custom.
 */
#include "core/presets/RoomSizePreset.h"

#include "core/values/EnumTable.h"

namespace tk::qel::core {

std::string roomSizePresetName(RoomSizePreset preset) {
    static constexpr std::array<const char*, 13> kNames{
        "Booth",      "Car",        "Bathroom", "Bedroom",  "Studio",    "Kitchen", "Small Room",
        "Large Room", "Live Venue", "Church",   "Corridor", "Cathedral", "Station",
    };
    return enumTableRow(kNames, preset).value_or("Custom");
}

} // namespace tk::qel::core
