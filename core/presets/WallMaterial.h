#pragma once

#include <string>

namespace tk::qel::core {

// The named wall materials, 0 to 6, and Custom (7) for any acoustics that
// match none of them.
enum class WallMaterial : int {
    Concrete = 0,
    Brick = 1,
    Glass = 2,
    Wood = 3,
    Carpet = 4,
    Curtain = 5,
    AcousticFoam = 6,
    Custom = 7,
};

// Display name of a material; "Custom" for 7 and for any value outside 0..6.
std::string wallMaterialName(WallMaterial material);

} // namespace tk::qel::core
