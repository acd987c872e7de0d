/*
 * Carries a chosen preset to the sliders and slider changes back to the combo box. Both directions
 * go through the two lookup functions given at construction. A flag keeps the first direction from
 * setting off the second.
 */
#include "core/views/PresetSliderBinding.h"

#include <cstddef>
#include <utility>

namespace tk::qel::core {

PresetSliderBinding::PresetSliderBinding(std::unique_ptr<IComboBox> comboBox,
                                         std::vector<std::unique_ptr<ISlider>> sliders,
                                         IdForValues idForValues, ValuesForId valuesForId)
    : comboBox_(std::move(comboBox))
    , sliders_(std::move(sliders))
    , idForValues_(std::move(idForValues))
    , valuesForId_(std::move(valuesForId)) {
    comboBox_->addListener(this);
    for (const auto& slider : sliders_)
        slider->addListener(this);
    selectMatchingPreset();
}

PresetSliderBinding::~PresetSliderBinding() {
    for (auto slider = sliders_.rbegin(); slider != sliders_.rend(); ++slider)
        (*slider)->removeListener(this);
    comboBox_->removeListener(this);
}

void PresetSliderBinding::selectionChanged(int id) {
    const auto values = valuesForId_(id);
    // An id without values, or with a count other than the number of sliders, moves nothing; the
    // count check also keeps the indexing below in range.
    if (!values || values->size() != sliders_.size())
        return;
    // setValue calls valueChanged before it returns. Without the flag, moving the first of three
    // sliders would match a half-applied preset and could change the chosen id.
    updating_ = true;
    for (std::size_t i = 0; i < sliders_.size(); ++i)
        sliders_[i]->setValue((*values)[i]);
    updating_ = false;
}

void PresetSliderBinding::valueChanged(float) {
    if (!updating_)
        selectMatchingPreset();
}

void PresetSliderBinding::selectMatchingPreset() {
    std::vector<float> values;
    values.reserve(sliders_.size());
    for (const auto& slider : sliders_)
        values.push_back(slider->getValue());
    // setSelected reports nothing, so this does not come back through selectionChanged.
    comboBox_->setSelected(idForValues_(values));
}

} // namespace tk::qel::core
