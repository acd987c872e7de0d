/*
 * Creates a knob, a caption and a presenter for each entry of kMixSettings, all under the same
 * index, and lays them out as equal columns below the title. The knobs exist before their
 * presenters, whose adapters refer to them.
 */
#include "plugin/ui/inspector/MixComponent.h"

#include <algorithm>

#include "core/factory/IInspectorFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureSettings.h"
#include "core/values/IPresenter.h"
#include "plugin/ui/adapters/KnobAdapter.h"
#include "plugin/ui/editor/PanelFrame.h"
#include "plugin/ui/editor/Style.h"

namespace tk::qel {
namespace {

constexpr int kKnobHeight = 46;
constexpr int kLabelHeight = 14;
constexpr int kBlockHeight = kKnobHeight + kLabelHeight;

} // namespace

MixComponent::MixComponent(core::Gesture& gesture)
    : title_("mixLabel", "MIX") {
    title_.setJustificationType(juce::Justification::centredLeft);
    style::styleSectionTitle(title_);
    title_.setTooltip("Level, three-band EQ and reverb send of this gesture.");
    addAndMakeVisible(title_);

    const core::IInspectorFactory& factory = core::inspectorFactory();
    for (std::size_t i = 0; i < kKnobs; ++i) {
        const auto& setting = core::kMixSettings[i];
        const std::string name = setting.label.name;
        // The narrow columns leave no room for the unit: the tooltip says it.
        knobs_[i] = std::make_unique<InspectorKnob>(name + "Knob", setting.label.decimals, "");
        styleInspectorKnob(*knobs_[i], setting);
        addAndMakeVisible(*knobs_[i]);

        labels_[i] = std::make_unique<uicore::Label>(name + "KnobLabel", name);
        labels_[i]->setJustificationType(juce::Justification::centred);
        labels_[i]->setColour(juce::Label::textColourId, juce::Colour(style::textSecondary));
        labels_[i]->setTooltip(setting.label.tooltip);
        addAndMakeVisible(*labels_[i]);

        // Here valueOf picks this gesture's own value for the setting, so the panel is tied to the
        // gesture it was built with.
        presenters_.keep(factory.createGestureMixKnobPresenter(
            std::make_unique<KnobAdapter>(*knobs_[i]), setting.valueOf(gesture)));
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

    // Centres the block of knob and caption in the height below the title; the block itself keeps
    // its size. With b = 98 and t = 18, off is 18 + (98 - 18 - 60) / 2 = 28.
    const int off = t + (b - t - kBlockHeight) / 2;
    // Whole pixels only, so all columns are equally wide and a remainder stays empty on the right:
    // five knobs in 203 px get 40 each and leave 3.
    const int c = a / kKnobs;
    for (std::size_t i = 0; i < kKnobs; ++i) {
        const int x = kPanelInset + static_cast<int>(i) * c;
        knobs_[i]->setBounds(x, kPanelInset + off, c, kKnobHeight);
        labels_[i]->setBounds(x, off + 50, c, kLabelHeight);
    }
}

} // namespace tk::qel
