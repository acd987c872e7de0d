#include "core/presets/RoomSizePresetCatalog.h"

#include "core/values/EnumTable.h"

namespace tk::qel::core {

namespace {

// Width, height, depth in metres, indexed by preset.
constexpr std::array<RoomDimensions, 13> kPresetDimensions{{
    {1.5f, 2.2f, 1.5f},    // Booth
    {1.8f, 1.2f, 3.0f},    // Car
    {2.0f, 2.4f, 2.5f},    // Bathroom
    {3.0f, 2.4f, 3.2f},    // Bedroom
    {6.0f, 3.0f, 5.0f},    // Studio
    {4.0f, 2.5f, 3.5f},    // Kitchen
    {3.5f, 2.4f, 4.0f},    // Small Room
    {10.0f, 3.5f, 8.0f},   // Large Room
    {20.0f, 8.0f, 25.0f},  // Live Venue
    {15.0f, 12.0f, 25.0f}, // Church
    {2.0f, 2.6f, 20.0f},   // Corridor
    {25.0f, 22.0f, 30.0f}, // Cathedral
    {30.0f, 15.0f, 28.0f}, // Station
}};

} // namespace

std::optional<RoomDimensions> RoomSizePresetCatalog::dimensionsFor(RoomSizePreset preset) const {
    return enumTableRow(kPresetDimensions, preset);
}

RoomSizePreset RoomSizePresetCatalog::presetFor(const RoomDimensions& dimensions) const {
    return enumTableValueOf(kPresetDimensions, dimensions, RoomSizePreset::Custom);
}

} // namespace tk::qel::core
