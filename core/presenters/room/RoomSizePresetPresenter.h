#pragma once

#include <memory>

#include "core/values/IPresenter.h"
#include "core/views/IComboBox.h"
#include "core/views/ISlider.h"
#include "core/views/PresetSliderBinding.h"

namespace tk::qel::core {

class IModelFactory;
class IRoomSizePresetCatalog;

// The room editor's size-preset combo box over its width, height and depth
// sliders (metres). Item ids: 1..13 the presets Booth..Station (preset + 1),
// 14 Custom. Choosing a preset moves the three sliders to its size (Custom
// moves nothing); moving a slider selects the preset the three values match
// exactly, else Custom. [message thread]
class RoomSizePresetPresenter final : public IPresenter {
public:
    // Registers with the combo box, then with the sliders, and selects the
    // preset of the sliders' values. The factory makes the size catalogue
    // and is not kept.
    RoomSizePresetPresenter(std::unique_ptr<IComboBox> sizePreset, std::unique_ptr<ISlider> width,
                            std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth,
                            const IModelFactory& factory);
    ~RoomSizePresetPresenter() override;

    RoomSizePresetPresenter(const RoomSizePresetPresenter&) = delete;
    RoomSizePresetPresenter& operator=(const RoomSizePresetPresenter&) = delete;

private:
    std::unique_ptr<IRoomSizePresetCatalog> catalog_;
    PresetSliderBinding binding_;
};

} // namespace tk::qel::core
