/*
 * Turns a wall material into its display name by table row: 6 gives Acoustic Foam, 7 falls back to
 * Custom.
 */
#include "core/presets/WallMaterial.h"

#include "core/values/EnumTable.h"

namespace tk::qel::core {

std::string wallMaterialName(WallMaterial material) {
    static constexpr std::array<const char*, 7> kNames{
        "Concrete", "Brick", "Glass", "Wood", "Carpet", "Curtain", "Acoustic Foam",
    };
    return enumTableRow(kNames, material).value_or("Custom");
}

} // namespace tk::qel::core
