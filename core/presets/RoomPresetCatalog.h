#pragma once

#include "core/presets/IRoomPresetCatalog.h"

#include <memory>

namespace tk::qel::core {

class IModelFactory;
class IRoomPresetMaterialCatalog;
class IRoomSizePresetCatalog;
class IWallMaterialCatalog;

// Joins the size, preset-material and wall-material catalogues, which it
// makes through the given factory (kept only for the constructor).
class RoomPresetCatalog : public IRoomPresetCatalog {
public:
    explicit RoomPresetCatalog(const IModelFactory& factory);
    ~RoomPresetCatalog() override;

    std::optional<RoomPresetSettings> settingsFor(RoomSizePreset preset) const override;

private:
    std::unique_ptr<IRoomSizePresetCatalog> sizes_;
    std::unique_ptr<IRoomPresetMaterialCatalog> presetMaterials_;
    std::unique_ptr<IWallMaterialCatalog> materials_;
};

} // namespace tk::qel::core
