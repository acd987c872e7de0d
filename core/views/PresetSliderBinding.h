#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/views/IComboBox.h"
#include "core/views/ISlider.h"

namespace tk::qel::core {

// Ties a combo box of named presets to the sliders the presets set, both
// ways: choosing a preset moves the sliders to its values, and any slider
// change selects the preset whose values the sliders now match exactly (or
// the Custom entry). While it moves the sliders itself it does not select:
// the combo box keeps the chosen id. The room editor's size preset and wall
// material presenters are each one binding over their own catalogue.
// [message thread]
class PresetSliderBinding final : public IComboBox::Listener, public ISlider::Listener {
public:
    // The combo box id for the sliders' values, in slider order (Custom's id
    // when no preset matches).
    using IdForValues = std::function<int(const std::vector<float>&)>;
    // The preset values for a combo box id, in slider order; none for Custom
    // or an unknown id.
    using ValuesForId = std::function<std::optional<std::vector<float>>(int)>;

    // Registers with the combo box, then with the sliders in order, and
    // selects the id for the sliders' current values.
    PresetSliderBinding(std::unique_ptr<IComboBox> comboBox,
                        std::vector<std::unique_ptr<ISlider>> sliders, IdForValues idForValues,
                        ValuesForId valuesForId);
    // Unregisters in the reverse order.
    ~PresetSliderBinding() override;

    PresetSliderBinding(const PresetSliderBinding&) = delete;
    PresetSliderBinding& operator=(const PresetSliderBinding&) = delete;

    void selectionChanged(int id) override;
    void valueChanged(float value) override;

private:
    void selectMatchingPreset();

    std::unique_ptr<IComboBox> comboBox_;
    std::vector<std::unique_ptr<ISlider>> sliders_;
    IdForValues idForValues_;
    ValuesForId valuesForId_;
    bool updating_ = false;
};

// The sliders of a binding, in the order given.
template <typename... Sliders>
std::vector<std::unique_ptr<ISlider>> makeSliderList(std::unique_ptr<Sliders>... sliders) {
    std::vector<std::unique_ptr<ISlider>> list;
    list.reserve(sizeof...(sliders));
    (list.push_back(std::move(sliders)), ...);
    return list;
}

} // namespace tk::qel::core
