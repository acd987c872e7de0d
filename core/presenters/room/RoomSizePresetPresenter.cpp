/*
 * Supplies the two conversions that PresetSliderBinding needs to tie the size combo box to its
 * sliders: from slider values to an item id, and from an id to slider values. The catalogue does
 * the matching and the lookup.
 */
#include "core/presenters/room/RoomSizePresetPresenter.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/factory/IModelFactory.h"
#include "core/presets/IRoomSizePresetCatalog.h"
#include "core/presets/RoomDimensions.h"
#include "core/presets/RoomSizePreset.h"

namespace tk::qel::core {

// catalog_ must be made before binding_, whose functions use it as soon as the first preset is
// selected.
RoomSizePresetPresenter::RoomSizePresetPresenter(std::unique_ptr<IComboBox> sizePreset,
                                                 std::unique_ptr<ISlider> width,
                                                 std::unique_ptr<ISlider> height,
                                                 std::unique_ptr<ISlider> depth,
                                                 const IModelFactory& factory)
    : catalog_(factory.createRoomSizePresetCatalog())
    , binding_(
          std::move(sizePreset),
          makeSliderList(std::move(width), std::move(height), std::move(depth)),
          [this](const std::vector<float>& size) {
              return static_cast<int>(
                         catalog_->presetFor(RoomDimensions{size[0], size[1], size[2]})) +
                     1;
          },
          [this](int id) -> std::optional<std::vector<float>> {
              // Undoes the + 1 above: id 1 gives preset 0, and id 14 gives 13, Custom, which has
              // no size.
              const auto size = catalog_->dimensionsFor(static_cast<RoomSizePreset>(id - 1));
              if (!size)
                  return std::nullopt;
              return std::vector<float>{size->width, size->height, size->depth};
          }) {}

RoomSizePresetPresenter::~RoomSizePresetPresenter() = default;

} // namespace tk::qel::core
