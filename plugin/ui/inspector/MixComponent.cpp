#include "plugin/ui/inspector/MixComponent.h"

#include <algorithm>

#include "core/factory/IInspectorFactory.h"
#include "core/model/Gesture.h"
#include "core/values/IPresenter.h"
#include "plugin/ui/adapters/KnobAdapter.h"
#include "plugin/ui/editor/PanelFrame.h"
#include "plugin/ui/editor/Style.h"

namespace tk::qel {
namespace {

struct KnobRange {
    double minimum;
    double maximum;
    double doubleClick;
};

constexpr std::array<const char*, MixComponent::kKnobs> kKnobNames{"Gain", "Low", "Mid", "High",
                                                                   "Send"};
constexpr std::array<KnobRange, MixComponent::kKnobs> kKnobRanges{{{-24.0, 12.0, 0.0},
                                                                   {-12.0, 12.0, 0.0},
                                                                   {-12.0, 12.0, 0.0},
                                                                   {-12.0, 12.0, 0.0},
                                                                   {-96.0, 0.0, 0.0}}};
constexpr std::array<const char*, MixComponent::kKnobs> kKnobTooltips{
    "Level of this gesture in the mix, in decibels.",
    "Cut or boost the low band of this gesture, in decibels.",
    "Cut or boost the mid band of this gesture, in decibels.",
    "Cut or boost the high band of this gesture, in decibels.",
    "How much of this gesture is sent to the room reverb, in decibels."};

constexpr int kKnobHeight = 46;
constexpr int kLabelHeight = 14;
constexpr int kBlockHeight = kKnobHeight + kLabelHeight;

core::IValue<float>& mixerValue(core::Gesture& gesture, std::size_t column) {
    auto& mixer = gesture.getMixer();
    switch (column) {
    case 0:
        return mixer.getGainValue();
    case 1:
        return mixer.getLowValue();
    case 2:
        return mixer.getMidValue();
    case 3:
        return mixer.getHighValue();
    default:
        return mixer.getSendValue();
    }
}

} // namespace

MixComponent::MixComponent(core::Gesture& gesture)
    : title_("mixLabel", "MIX") {
    title_.setJustificationType(juce::Justification::centredLeft);
    style::styleSectionTitle(title_);
    title_.setTooltip("Level, three-band EQ and reverb send of this gesture.");
    addAndMakeVisible(title_);

    const core::IInspectorFactory& factory = core::inspectorFactory();
    for (std::size_t i = 0; i < kKnobs; ++i) {
        const std::string name = kKnobNames[i];
        knobs_[i] = std::make_unique<InspectorKnob>(name + "Knob", 0, "");
        styleInspectorKnob(*knobs_[i], kKnobRanges[i].minimum, kKnobRanges[i].maximum,
                           kKnobRanges[i].doubleClick, kKnobTooltips[i]);
        addAndMakeVisible(*knobs_[i]);

        labels_[i] = std::make_unique<uicore::Label>(name + "KnobLabel", name);
        labels_[i]->setJustificationType(juce::Justification::centred);
        labels_[i]->setColour(juce::Label::textColourId, juce::Colour(style::textSecondary));
        labels_[i]->setTooltip(kKnobTooltips[i]);
        addAndMakeVisible(*labels_[i]);

        presenters_.keep(factory.createGestureMixKnobPresenter(
            std::make_unique<KnobAdapter>(*knobs_[i]), mixerValue(gesture, i)));
    }
}

void MixComponent::paint(juce::Graphics& g) {
    paintPanelFrame(g, *this);
}

void MixComponent::resized() {
    const auto area = panelContent(*this);
    const int a = area.getWidth();
    const int b = area.getHeight();
    const int t = std::min(b, 18);
    title_.setBounds(kPanelInset, kPanelInset, a, t);

    const int off = t + (b - t - kBlockHeight) / 2;
    const int c = a / kKnobs;
    for (std::size_t i = 0; i < kKnobs; ++i) {
        const int x = kPanelInset + static_cast<int>(i) * c;
        knobs_[i]->setBounds(x, kPanelInset + off, c, kKnobHeight);
        labels_[i]->setBounds(x, off + 50, c, kLabelHeight);
    }
}

} // namespace tk::qel
