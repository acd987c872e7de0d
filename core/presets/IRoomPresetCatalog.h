#pragma once

#include "core/presets/RoomPresetSettings.h"
#include "core/presets/RoomSizePreset.h"

#include <optional>

namespace tk::qel::core {

// The combined catalogue: a size preset's dimensions together with the
// acoustics of its wall material.
class IRoomPresetCatalog {
public:
    virtual ~IRoomPresetCatalog() = default;

    // No value for Custom or any value outside 0..12.
    virtual std::optional<RoomPresetSettings> settingsFor(RoomSizePreset preset) const = 0;
};

} // namespace tk::qel::core
