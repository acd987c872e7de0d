#pragma once

#include "core/presets/RoomDimensions.h"
#include "core/presets/RoomSizePreset.h"

#include <optional>

namespace tk::qel::core {

// The dimensions of the named room sizes, and the reverse lookup.
class IRoomSizePresetCatalog {
public:
    virtual ~IRoomSizePresetCatalog() = default;

    // The preset's size; no value for Custom or any value outside 0..12.
    virtual std::optional<RoomDimensions> dimensionsFor(RoomSizePreset preset) const = 0;
    // The first preset whose three dimensions equal the given ones exactly;
    // Custom when none does.
    virtual RoomSizePreset presetFor(const RoomDimensions& dimensions) const = 0;
};

} // namespace tk::qel::core
