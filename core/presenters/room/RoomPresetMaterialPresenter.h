#pragma once

#include <memory>

#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IComboBox.h"
#include "core/views/ISlider.h"

namespace tk::qel::core {

class IModelFactory;
class IRoomPresetMaterialCatalog;
class IWallMaterialCatalog;

// Choosing a size preset in the room editor also applies that preset's wall
// material: the absorption, HF damping, scattering and RT60 sliders move to
// the material's acoustics (and the wall-material combo box follows them).
// Custom, or an id without a material, moves nothing. Listens to the
// size-preset combo box only. [message thread]
class RoomPresetMaterialPresenter final : public IPresenter, public IComboBox::Listener {
public:
    // Registers with the size-preset combo box. The factory makes both
    // catalogues and is not kept.
    RoomPresetMaterialPresenter(std::unique_ptr<IComboBox> sizePreset,
                                std::unique_ptr<ISlider> absorption,
                                std::unique_ptr<ISlider> hfDamping,
                                std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
                                const IModelFactory& factory);

    ~RoomPresetMaterialPresenter() override;

    RoomPresetMaterialPresenter(const RoomPresetMaterialPresenter&) = delete;
    RoomPresetMaterialPresenter& operator=(const RoomPresetMaterialPresenter&) = delete;

    void selectionChanged(int id) override;

private:
    std::unique_ptr<IComboBox> sizePreset_;
    std::unique_ptr<ISlider> absorption_;
    std::unique_ptr<ISlider> hfDamping_;
    std::unique_ptr<ISlider> scattering_;
    std::unique_ptr<ISlider> rt60_;
    std::unique_ptr<IRoomPresetMaterialCatalog> presetMaterials_;
    std::unique_ptr<IWallMaterialCatalog> materials_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
