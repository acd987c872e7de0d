/*
 * Connects the wall-material combo box with four acoustics sliders through a PresetSliderBinding.
 * The binding calls one function to find the item id for the current slider values and the other
 * to get the values for a chosen id; both ask the catalogue.
 */
#include "core/presenters/room/WallMaterialPresenter.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/factory/IModelFactory.h"
#include "core/presets/IWallMaterialCatalog.h"
#include "core/presets/WallMaterial.h"
#include "core/presets/WallMaterialParameters.h"

namespace tk::qel::core {

// The catalogue comes first because the binding's functions read it, already while the binding
// selects its first material.
WallMaterialPresenter::WallMaterialPresenter(std::unique_ptr<IComboBox> material,
                                             std::unique_ptr<ISlider> absorption,
                                             std::unique_ptr<ISlider> hfDamping,
                                             std::unique_ptr<ISlider> scattering,
                                             std::unique_ptr<ISlider> rt60,
                                             const IModelFactory& factory)
    : catalog_(factory.createWallMaterialCatalog())
    , binding_(
          std::move(material),
          makeSliderList(std::move(absorption), std::move(hfDamping), std::move(scattering),
                         std::move(rt60)),
          [this](const std::vector<float>& acoustics) {
              // The indexes follow the order given to makeSliderList above: absorption, HF
              // damping, scattering, RT60. Changing one order means changing the other and the
              // list returned below.
              const WallMaterialParameters parameters{acoustics[0], acoustics[1], acoustics[2],
                                                      acoustics[3]};
              return static_cast<int>(catalog_->materialFor(parameters)) + 1;
          },
          [this](int id) -> std::optional<std::vector<float>> {
              // Item ids start at 1 and materials at 0, so id 7 looks up material 6, while id 8
              // looks up 7, Custom, and yields no values.
              const auto parameters = catalog_->parametersFor(static_cast<WallMaterial>(id - 1));
              if (!parameters)
                  return std::nullopt;
              return std::vector<float>{parameters->absorption, parameters->hfDamping,
                                        parameters->scattering, parameters->rt60};
          }) {}

WallMaterialPresenter::~WallMaterialPresenter() = default;

} // namespace tk::qel::core
