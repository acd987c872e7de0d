/*
 * Builds the Master panel and connects it to the model: the gain knob is bound to a value that it
 * can change, while the two meters are fed from an output level that is only read. The layout pins
 * the knob to the top right and stacks the two channel rows upwards from the bottom edge.
 */
#include "plugin/ui/inspector/MasterComponent.h"

#include <algorithm>

#include "core/engine/IOutputLevel.h"
#include "core/factory/IInspectorFactory.h"
#include "core/model/room/RoomSettings.h"
#include "core/values/IPresenter.h"
#include "plugin/platform/threads/ClockAdapter.h"
#include "plugin/ui/adapters/KnobAdapter.h"
#include "plugin/ui/adapters/LevelIndicatorAdapter.h"
#include "plugin/ui/editor/PanelFrame.h"
#include "plugin/ui/editor/Style.h"

namespace tk::qel {
namespace {

// Shared by the channel's letter and the area around its meter, so both explain the same thing.
constexpr const char* kLeftTooltip = "Peak level of the left output channel.";
constexpr const char* kRightTooltip = "Peak level of the right output channel.";
// About 85 % opaque (217 of 255). The byte type selects the withAlpha overload that counts from 0
// to 255 and not the one that takes a fraction.
constexpr std::uint8_t kFillAlpha = 0xD9;
constexpr int kKnobSide = 63;
constexpr int kMeterHeight = 10;
constexpr int kChannelLabelWidth = 16;

} // namespace

MasterComponent::MasterComponent(core::IValue<float>& masterGainDb,
                                 const core::IOutputLevel& outputLevel)
    : title_("masterLabel", "MASTER")
    , gain_("masterGainKnob", 0, "dB")
    , labelL_("masterLevelLabelL", "L")
    , labelR_("masterLevelLabelR", "R")
    , meterL_("masterLevelL", uicore::LevelIndicator::Orientation::horizontal)
    , meterR_("masterLevelR", uicore::LevelIndicator::Orientation::horizontal)
    , areaL_(meterL_, kLeftTooltip)
    , areaR_(meterR_, kRightTooltip) {
    title_.setJustificationType(juce::Justification::centredLeft);
    style::styleSectionTitle(title_);
    title_.setTooltip("The room's output: what every gesture is mixed into.");
    styleInspectorKnob(gain_, core::kMasterGain);
    for (auto* label : {&labelL_, &labelR_}) {
        label->setJustificationType(juce::Justification::centredLeft);
        label->setColour(juce::Label::textColourId, juce::Colour(style::textSecondary));
    }
    labelL_.setTooltip(kLeftTooltip);
    labelR_.setTooltip(kRightTooltip);
    for (auto* meter : {&meterL_, &meterR_}) {
        meter->setColour(uicore::LevelIndicator::trackColourId, juce::Colour(style::controlWell));
        meter->setColour(uicore::LevelIndicator::fillColourId,
                         juce::Colour(style::accentBright).withAlpha(kFillAlpha));
    }
    // The meters are not in this list: the panel holds the areas built around them, and those are
    // also what resized places.
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &title_, &gain_, &labelL_, &labelR_, &areaL_, &areaR_})
        addAndMakeVisible(child);

    const core::IInspectorFactory& factory = core::inspectorFactory();
    presenters_.keep(
        factory.createMasterGainKnobPresenter(std::make_unique<KnobAdapter>(gain_), masterGainDb));
    // The clock is owned by the presenter, so the periodic reading of the level ends when
    // presenters_ lets the presenter go.
    presenters_.keep(
        factory.createMasterLevelPresenter(std::make_unique<LevelIndicatorAdapter>(meterL_),
                                           std::make_unique<LevelIndicatorAdapter>(meterR_),
                                           std::make_unique<ClockAdapter>(), outputLevel));
}

void MasterComponent::paint(juce::Graphics& g) {
    paintPanelFrame(g, *this);
}

void MasterComponent::resized() {
    const auto area = panelContent(*this);
    const int a = area.getWidth();
    const int b = area.getHeight();
    const int t = std::min(b, 18);
    title_.setBounds(kPanelInset, kPanelInset, a, t);
    // The knob keeps to the right edge and starts level with the title, whose bounds span the full
    // width. It is added after the title and so lies in front of it.
    const int side = std::min(a, kKnobSide);
    gain_.setBounds(kPanelInset + a - side, kPanelInset, side, std::min(b, kKnobSide));

    // Upwards from the bottom: 5 px, the R row, 3 px, the L row, each cut
    // to what is left.
    int rest = b - t;
    int y = kPanelInset + b;
    // Reserves up to the wanted height, moves y up by that amount and returns what was granted.
    // With b = 30 the title leaves 12 px: 5 go to the bottom space, the R row gets 7 and the L row
    // 0.
    const auto take = [&](int wanted) {
        const int taken = std::min(rest, wanted);
        rest -= taken;
        y -= taken;
        return taken;
    };
    const int labelWidth = std::min(a, kChannelLabelWidth);
    // Relies on y being the top of the row already. It is, because take runs as an argument,
    // before this body does.
    const auto placeRow = [&](juce::Component& label, juce::Component& meter, int height) {
        label.setBounds(kPanelInset, y, labelWidth, height);
        meter.setBounds(kPanelInset + labelWidth, y, a - labelWidth, height);
    };
    take(5);
    placeRow(labelR_, areaR_, take(kMeterHeight));
    take(3);
    placeRow(labelL_, areaL_, take(kMeterHeight));
}

} // namespace tk::qel
