/*
 * Builds a preset's settings by chaining three lookups: preset to dimensions, preset to wall
 * material, and material to acoustics. A miss at any step gives no value, so a caller never
 * receives partly filled settings.
 */
#include "core/presets/RoomPresetCatalog.h"

#include "core/factory/IModelFactory.h"
#include "core/presets/IRoomPresetMaterialCatalog.h"
#include "core/presets/IRoomSizePresetCatalog.h"
#include "core/presets/IWallMaterialCatalog.h"
#include "core/presets/RoomProperties.h"

namespace tk::qel::core {

RoomPresetCatalog::RoomPresetCatalog(const IModelFactory& factory)
    : sizes_(factory.createRoomSizePresetCatalog())
    , presetMaterials_(factory.createRoomPresetMaterialCatalog())
    , materials_(factory.createWallMaterialCatalog()) {}

RoomPresetCatalog::~RoomPresetCatalog() = default;

std::optional<RoomPresetSettings> RoomPresetCatalog::settingsFor(RoomSizePreset preset) const {
    const auto dimensions = sizes_->dimensionsFor(preset);
    if (!dimensions)
        return std::nullopt;
    const auto material = presetMaterials_->materialFor(preset);
    if (!material)
        return std::nullopt;
    const auto parameters = materials_->parametersFor(*material);
    // Reached when the material has no acoustics of its own, as with Custom.
    if (!parameters)
        return std::nullopt;
    // Values are passed by position; the three dimensions are all floats, so swapping them would
    // still compile.
    return onePerProperty<RoomPresetSettings>(
        dimensions->width, dimensions->height, dimensions->depth, parameters->absorption,
        parameters->hfDamping, parameters->scattering, parameters->rt60);
}

} // namespace tk::qel::core
