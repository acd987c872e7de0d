/*
 * Sets the four acoustic sliders when a room size is picked, in two lookups: from the size to its
 * wall material, then from the material to its acoustic values. Neither result is stored, so each
 * selection starts afresh.
 */
#include "core/presenters/room/RoomPresetMaterialPresenter.h"

#include <utility>

#include "core/factory/IModelFactory.h"
#include "core/presets/IRoomPresetMaterialCatalog.h"
#include "core/presets/IWallMaterialCatalog.h"
#include "core/presets/RoomSizePreset.h"
#include "core/presets/WallMaterial.h"
#include "core/presets/WallMaterialParameters.h"

namespace tk::qel::core {

RoomPresetMaterialPresenter::RoomPresetMaterialPresenter(std::unique_ptr<IComboBox> sizePreset,
                                                         std::unique_ptr<ISlider> absorption,
                                                         std::unique_ptr<ISlider> hfDamping,
                                                         std::unique_ptr<ISlider> scattering,
                                                         std::unique_ptr<ISlider> rt60,
                                                         const IModelFactory& factory)
    : sizePreset_(std::move(sizePreset))
    , absorption_(std::move(absorption))
    , hfDamping_(std::move(hfDamping))
    , scattering_(std::move(scattering))
    , rt60_(std::move(rt60))
    , presetMaterials_(factory.createRoomPresetMaterialCatalog())
    , materials_(factory.createWallMaterialCatalog()) {
    // There is no first update here, so the sliders keep their values until a selection is
    // reported.
    subscriptions_.add(*sizePreset_, this);
}

void RoomPresetMaterialPresenter::selectionChanged(int id) {
    // Menu ids are one above the enum's values, so id 1 is the value 0. The cast checks no range;
    // an id without a material is caught by the empty result below.
    const auto material = presetMaterials_->materialFor(static_cast<RoomSizePreset>(id - 1));
    if (!material)
        return;
    const auto acoustics = materials_->parametersFor(*material);
    if (!acoustics)
        return;
    // Reached only when both lookups succeed, so a failed one leaves all four sliders as they
    // were.
    absorption_->setValue(acoustics->absorption);
    hfDamping_->setValue(acoustics->hfDamping);
    scattering_->setValue(acoustics->scattering);
    rt60_->setValue(acoustics->rt60);
}

// Out of line: IRoomPresetMaterialCatalog, IWallMaterialCatalog is complete only here.
RoomPresetMaterialPresenter::~RoomPresetMaterialPresenter() = default;

} // namespace tk::qel::core
