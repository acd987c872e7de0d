#pragma once

#include <memory>

#include "core/values/IPresenter.h"
#include "core/views/IComboBox.h"
#include "core/views/ISlider.h"
#include "core/views/PresetSliderBinding.h"

namespace tk::qel::core {

class IModelFactory;
class IWallMaterialCatalog;

// The room editor's wall-material combo box over its absorption, HF damping,
// scattering and RT60 sliders. Item ids: 1..7 the materials Concrete..Acoustic
// Foam (material + 1), 8 Custom. Choosing a material moves the four sliders to
// its acoustics (Custom moves nothing); moving a slider selects the material
// the four values match exactly, else Custom. [message thread]
class WallMaterialPresenter final : public IPresenter {
public:
    // Registers with the combo box, then with the sliders, and selects the
    // material of the sliders' values. The factory makes the material
    // catalogue and is not kept.
    WallMaterialPresenter(std::unique_ptr<IComboBox> material, std::unique_ptr<ISlider> absorption,
                          std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
                          std::unique_ptr<ISlider> rt60, const IModelFactory& factory);
    ~WallMaterialPresenter() override;

    WallMaterialPresenter(const WallMaterialPresenter&) = delete;
    WallMaterialPresenter& operator=(const WallMaterialPresenter&) = delete;

private:
    std::unique_ptr<IWallMaterialCatalog> catalog_;
    PresetSliderBinding binding_;
};

} // namespace tk::qel::core
