#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "plugin/ui/inspector/MasterComponent.h"
#include "plugin/ui/inspector/MixComponent.h"
#include "plugin/ui/inspector/RenderComponent.h"
#include "plugin/ui/inspector/SourceComponent.h"
#include "plugin/ui/inspector/StatsComponent.h"

namespace tk::qel::core {
class Gesture;
class IOutputLevel;
class IRenderQueueReadout;
class IShowable;
class SourceSampleCache;
class Room;
} // namespace tk::qel::core

namespace tk::qel {

// The right-hand column of the edit view for one selected gesture: five
// stacked panels (Stats, Source, Render, Mix, Master). Built for one gesture
// and destroyed when the selection changes; borrows everything it is given
// for its lifetime. Members are destroyed in reverse: the Render presenters
// first, then the panels, each panel's presenters before its widgets.
// [message thread]
class InspectorComponent : public juce::Component {
public:
    // Four 8-px gaps between the five panels.
    static constexpr int kGap = 8;
    static constexpr int kGaps = 4 * kGap;

    InspectorComponent(core::Gesture& gesture, core::Room& room,
                       core::IValue<std::optional<std::string>>& roomUuid,
                       core::IShowable& trimOverlay, core::SourceSampleCache& sourceSamples,
                       core::IValue<float>& renderProgress, core::IRenderQueueReadout& renderQueue,
                       const core::IOutputLevel& outputLevel);

    void resized() override;

    StatsComponent& stats() noexcept { return stats_; }
    SourceComponent& source() noexcept { return source_; }
    RenderComponent& render() noexcept { return render_; }
    MixComponent& mix() noexcept { return mix_; }
    MasterComponent& master() noexcept { return master_; }

private:
    StatsComponent stats_;
    SourceComponent source_;
    RenderComponent render_;
    MixComponent mix_;
    MasterComponent master_;
    // Last: the presenters this view built go, newest first, before its widgets.
    core::Subscriptions presenters_;
};

} // namespace tk::qel
