/*
 * Assembles the inspector column and divides its height among the five panels. Unlike the Mix and
 * Master panels, which create their own presenters, the Render panel is built without any model,
 * so its widgets are connected here through its accessors. Those presenters refer to widgets
 * inside render_ and have to be gone before it is.
 */
#include "plugin/ui/inspector/InspectorComponent.h"

#include <algorithm>

#include "core/factory/IInspectorFactory.h"
#include "core/factory/IWidgetPresenterFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/values/IPresenter.h"
#include "plugin/ui/adapters/ButtonAdapter.h"
#include "plugin/ui/adapters/KnobAdapter.h"
#include "plugin/ui/adapters/LabelAdapter.h"
#include "plugin/ui/adapters/ProgressBarAdapter.h"

namespace tk::qel {
namespace {

// The panels' shares of the height left after the gaps, in 515ths; Master
// takes what is left.
constexpr int kShareTotal = 515;
// The four shares add up to 413, which leaves 102 parts for Master, along with the pixels lost to
// rounding down.
constexpr int kStatsShare = 86;
constexpr int kSourceShare = 98;
constexpr int kRenderShare = 143;
constexpr int kMixShare = 86;

} // namespace

InspectorComponent::InspectorComponent(core::Gesture& gesture, core::Room& room,
                                       core::IValue<std::optional<std::string>>& roomUuid,
                                       core::IShowable& trimOverlay,
                                       core::SourceSampleCache& sourceSamples,
                                       core::IValue<float>& renderProgress,
                                       core::IRenderQueueReadout& renderQueue,
                                       const core::IOutputLevel& outputLevel)
    : stats_(gesture, room)
    , source_(gesture, room, roomUuid, trimOverlay, sourceSamples)
    , mix_(gesture)
    , master_(room.getMasterGainValue(), outputLevel) {
    for (juce::Component* panel :
         std::initializer_list<juce::Component*>{&stats_, &source_, &render_, &mix_, &master_})
        addAndMakeVisible(panel);

    const core::IInspectorFactory& factory = core::inspectorFactory();
    // The percent label and the progress bar read the same renderProgress value, so they describe
    // the same render.
    presenters_.keep(core::widgetPresenterFactory().createPercentLabelPresenter(
        std::make_unique<LabelAdapter>(render_.percentLabel()), renderProgress));
    presenters_.keep(factory.createRenderProgressPresenter(
        std::make_unique<ProgressBarAdapter>(render_.progressBar()), renderProgress));
    presenters_.keep(factory.createRenderQueuePresenter(
        std::make_unique<LabelAdapter>(render_.currentItemLabel()),
        std::make_unique<LabelAdapter>(render_.queueLabel()), renderQueue));
    // The index ties a toggle to its setting; RenderComponent takes the name and tooltip from the
    // same entry of kToggleSettings, so caption and value belong together.
    for (int i = 0; i < RenderComponent::kToggles; ++i)
        presenters_.keep(core::widgetPresenterFactory().createToggleButtonPresenter(
            std::make_unique<ButtonAdapter>(render_.toggle(i)),
            RenderComponent::kToggleSettings[static_cast<std::size_t>(i)].valueOf(gesture)));
    presenters_.keep(factory.createGestureDopplerKnobPresenter(
        std::make_unique<KnobAdapter>(render_.dopplerKnob()), core::kDoppler.valueOf(gesture)));
}

// At a height of 547 the gaps take 32 and u is 515, so the panels get 86, 98, 143, 86 and 102 px.
void InspectorComponent::resized() {
    const int w = getWidth();
    const int h = getHeight();
    const int u = h - kGaps;
    const auto share = [u](int parts) { return u * parts / kShareTotal; };

    // Below a height of 32, u and the shares drop under zero; the clamp turns them into empty
    // panels.
    const int s = std::clamp(share(kStatsShare), 0, h);
    stats_.setBounds(0, 0, w, s);
    int y = s;
    int r = h - s;
    // Places one panel below the previous one and moves y and r on, so the order of the calls is
    // the order on screen. The gap comes off first, cut to what is left, so r never falls below
    // zero.
    const auto next = [&](juce::Component& panel, int wanted) {
        const int gap = std::min(r, kGap);
        y += gap;
        r -= gap;
        const int height = std::clamp(wanted, 0, r);
        panel.setBounds(0, y, w, height);
        y += height;
        r -= height;
    };
    next(source_, share(kSourceShare));
    next(render_, share(kRenderShare));
    next(mix_, share(kMixShare));
    // Asks for everything; the clamp inside next reduces that to what remains after the last gap.
    next(master_, r);
}

} // namespace tk::qel
