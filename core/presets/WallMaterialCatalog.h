#pragma once

#include "core/presets/IWallMaterialCatalog.h"

namespace tk::qel::core {

// Stateless table of the wall materials.
class WallMaterialCatalog : public IWallMaterialCatalog {
public:
    std::optional<WallMaterialParameters> parametersFor(WallMaterial material) const override;
    WallMaterial materialFor(const WallMaterialParameters& parameters) const override;
};

} // namespace tk::qel::core
