#pragma once

#include <array>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/model/gesture/GestureSettings.h"
#include "plugin/ui/editor/TooltipAreaComponent.h"
#include "plugin/ui/inspector/KnobStyle.h"
#include "uicore/controls/Label.h"
#include "uicore/controls/ProgressBar.h"

namespace tk::qel {

// The inspector's third panel: what the binaural render is made of (direct
// sound and the first three reflection orders), the Doppler amount, and the
// progress of the background render queue. Widgets only: the column, which
// alone receives the render queue, makes their presenters. [message thread]
class RenderComponent : public juce::Component {
public:
    static constexpr int kToggles = 4;
    // The render options the toggles switch, in toggle order; their labels
    // give the toggles' texts and tooltips.
    static constexpr std::array<core::GestureSetting<bool>, kToggles> kToggleSettings{
        core::kDirect, core::kFirstOrderReflections, core::kSecondOrderReflections,
        core::kThirdOrderReflections};

    RenderComponent();
    ~RenderComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& titleLabel() noexcept { return title_; }
    // 0 "Direct", 1 "1st", 2 "2nd", 3 "3rd".
    juce::ToggleButton& toggle(int index) { return *toggles_.at(static_cast<std::size_t>(index)); }
    juce::Label& dopplerLabel() noexcept { return dopplerLabel_; }
    InspectorKnob& dopplerKnob() noexcept { return doppler_; }
    juce::Label& percentLabel() noexcept { return percent_; }
    juce::Label& currentItemLabel() noexcept { return currentItem_; }
    juce::Label& queueLabel() noexcept { return queue_; }
    uicore::ProgressBar& progressBar() noexcept { return progress_; }
    juce::Component& progressArea() noexcept { return progressArea_; }

private:
    uicore::Label title_;
    std::array<std::unique_ptr<juce::ToggleButton>, kToggles> toggles_;
    uicore::Label dopplerLabel_;
    InspectorKnob doppler_;
    uicore::Label percent_;
    uicore::Label currentItem_;
    uicore::Label queue_;
    uicore::ProgressBar progress_;
    TooltipAreaComponent progressArea_;
};

} // namespace tk::qel
