#pragma once

#include "core/presets/WallMaterial.h"
#include "core/presets/WallMaterialParameters.h"

#include <optional>

namespace tk::qel::core {

// The acoustics of the named wall materials, and the reverse lookup.
class IWallMaterialCatalog {
public:
    virtual ~IWallMaterialCatalog() = default;

    // The material's acoustics; no value for Custom or any value outside 0..6.
    virtual std::optional<WallMaterialParameters> parametersFor(WallMaterial material) const = 0;
    // The first material whose four parameters equal the given ones exactly;
    // Custom when none does.
    virtual WallMaterial materialFor(const WallMaterialParameters& parameters) const = 0;
};

} // namespace tk::qel::core
