#pragma once

#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "plugin/ui/editor/TooltipAreaComponent.h"
#include "plugin/ui/inspector/KnobStyle.h"
#include "uicore/controls/Label.h"
#include "uicore/controls/LevelIndicator.h"

namespace tk::qel::core {
class IOutputLevel;
} // namespace tk::qel::core

namespace tk::qel {

// The inspector's fifth panel: the room's output gain knob (heard at once,
// following changes made elsewhere) and the peak meters of the left and
// right output, read every 16 ms. [message thread]
class MasterComponent : public juce::Component {
public:
    MasterComponent(core::IValue<float>& masterGainDb, const core::IOutputLevel& outputLevel);

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& titleLabel() noexcept { return title_; }
    InspectorKnob& gainKnob() noexcept { return gain_; }
    juce::Label& leftLabel() noexcept { return labelL_; }
    juce::Label& rightLabel() noexcept { return labelR_; }
    uicore::LevelIndicator& leftMeter() noexcept { return meterL_; }
    uicore::LevelIndicator& rightMeter() noexcept { return meterR_; }
    juce::Component& leftMeterArea() noexcept { return areaL_; }
    juce::Component& rightMeterArea() noexcept { return areaR_; }

private:
    uicore::Label title_;
    InspectorKnob gain_;
    uicore::Label labelL_;
    uicore::Label labelR_;
    uicore::LevelIndicator meterL_;
    uicore::LevelIndicator meterR_;
    TooltipAreaComponent areaL_;
    TooltipAreaComponent areaR_;
    // Last: the presenters this view built go, newest first, before its widgets.
    core::Subscriptions presenters_;
};

} // namespace tk::qel
