#include "core/presets/WallMaterialCatalog.h"

#include "core/values/EnumTable.h"

namespace tk::qel::core {

namespace {

// Absorption, HF damping, scattering, RT60 (s), indexed by material.
constexpr std::array<WallMaterialParameters, 7> kMaterialParameters{{
    {0.05f, 0.10f, 0.10f, 4.0f}, // Concrete
    {0.04f, 0.15f, 0.40f, 3.5f}, // Brick
    {0.05f, 0.05f, 0.05f, 3.0f}, // Glass
    {0.15f, 0.30f, 0.30f, 1.8f}, // Wood
    {0.40f, 0.70f, 0.20f, 0.8f}, // Carpet
    {0.50f, 0.80f, 0.30f, 0.6f}, // Curtain
    {0.85f, 0.90f, 0.25f, 0.3f}, // Acoustic Foam
}};

} // namespace

std::optional<WallMaterialParameters>
WallMaterialCatalog::parametersFor(WallMaterial material) const {
    return enumTableRow(kMaterialParameters, material);
}

WallMaterial WallMaterialCatalog::materialFor(const WallMaterialParameters& parameters) const {
    return enumTableValueOf(kMaterialParameters, parameters, WallMaterial::Custom);
}

} // namespace tk::qel::core
