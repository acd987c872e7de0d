#pragma once

#include "core/presets/RoomSizePreset.h"
#include "core/presets/WallMaterial.h"

#include <optional>

namespace tk::qel::core {

// The wall material that goes with each room size preset.
class IRoomPresetMaterialCatalog {
public:
    virtual ~IRoomPresetMaterialCatalog() = default;

    // The preset's material; no value for Custom or any value outside 0..12.
    virtual std::optional<WallMaterial> materialFor(RoomSizePreset preset) const = 0;
};

} // namespace tk::qel::core
