#pragma once

#include <array>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/model/settings/MixParameter.h"
#include "core/values/Subscriptions.h"
#include "plugin/ui/inspector/KnobStyle.h"
#include "uicore/controls/Label.h"

namespace tk::qel::core {
class Gesture;
} // namespace tk::qel::core

namespace tk::qel {

// The inspector's fourth panel: the gesture's mixer strip, one knob in
// decibels per mixer setting (gain, low, mid, high, send), named, ranged and
// explained as kMixSettings declares them; the engine applies them at once
// and no knob starts a render. [message thread]
class MixComponent : public juce::Component {
public:
    static constexpr int kKnobs = static_cast<int>(core::kMixParameterCount);

    explicit MixComponent(core::Gesture& gesture);

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& titleLabel() noexcept { return title_; }
    // By MixParameter: 0 gain, 1 low, 2 mid, 3 high, 4 send.
    InspectorKnob& knob(int index) { return *knobs_.at(static_cast<std::size_t>(index)); }
    juce::Label& knobLabel(int index) { return *labels_.at(static_cast<std::size_t>(index)); }

private:
    uicore::Label title_;
    std::array<std::unique_ptr<InspectorKnob>, kKnobs> knobs_;
    std::array<std::unique_ptr<uicore::Label>, kKnobs> labels_;
    // Last: the presenters this view built go, newest first, before its widgets.
    core::Subscriptions presenters_;
};

} // namespace tk::qel
