/*
 * Finds the wall material of a room size preset by using the preset's number as the row of a fixed
 * table.
 */
#include "core/presets/RoomPresetMaterialCatalog.h"

#include "core/values/EnumTable.h"

namespace tk::qel::core {

std::optional<WallMaterial> RoomPresetMaterialCatalog::materialFor(RoomSizePreset preset) const {
    // Indexed by preset, Booth to Station.
    static constexpr std::array<WallMaterial, 13> kMaterials{
        WallMaterial::AcousticFoam, WallMaterial::Curtain,      WallMaterial::Glass,
        WallMaterial::Carpet,       WallMaterial::AcousticFoam, WallMaterial::Wood,
        WallMaterial::Carpet,       WallMaterial::Wood,         WallMaterial::Brick,
        WallMaterial::Brick,        WallMaterial::Concrete,     WallMaterial::Concrete,
        WallMaterial::Glass,
    };
    // Bedroom (3) reads row 3, Carpet; Custom (13) lies past the last row, 12, and gives an empty
    // optional.
    return enumTableRow(kMaterials, preset);
}

} // namespace tk::qel::core
