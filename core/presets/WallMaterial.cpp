#include "core/presets/WallMaterial.h"

#include "core/values/EnumTable.h"

namespace tk::qel::core {

std::string wallMaterialName(WallMaterial material) {
    static constexpr std::array<const char*, 7> names{
        "Concrete", "Brick", "Glass", "Wood", "Carpet", "Curtain", "Acoustic Foam",
    };
    return enumTableRow(names, material).value_or("Custom");
}

} // namespace tk::qel::core
