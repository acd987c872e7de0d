#pragma once

#include "core/presets/IRoomPresetMaterialCatalog.h"

namespace tk::qel::core {

// Stateless table pairing each room size preset with a wall material.
class RoomPresetMaterialCatalog : public IRoomPresetMaterialCatalog {
public:
    std::optional<WallMaterial> materialFor(RoomSizePreset preset) const override;
};

} // namespace tk::qel::core
