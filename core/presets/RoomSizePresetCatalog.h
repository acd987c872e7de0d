#pragma once

#include "core/presets/IRoomSizePresetCatalog.h"

namespace tk::qel::core {

// Stateless table of the room size presets.
class RoomSizePresetCatalog : public IRoomSizePresetCatalog {
public:
    std::optional<RoomDimensions> dimensionsFor(RoomSizePreset preset) const override;
    RoomSizePreset presetFor(const RoomDimensions& dimensions) const override;
};

} // namespace tk::qel::core
