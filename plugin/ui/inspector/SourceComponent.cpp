/*
 * Shows a gesture's imported sound in a framed panel and offers the way to trim it. The
 * constructor styles the widgets, then wraps each one that changes in an adapter and hands that to
 * a factory-made presenter, so the code here never updates the name, the waveform or the button's
 * enablement itself. After construction the panel only paints its frame and lays out its children
 * from its current size.
 */
#include "plugin/ui/inspector/SourceComponent.h"

#include <algorithm>

#include "core/factory/IInspectorFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/values/IPresenter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/ui/adapters/ButtonAdapter.h"
#include "plugin/ui/adapters/EnableableAdapter.h"
#include "plugin/ui/adapters/LabelAdapter.h"
#include "plugin/ui/editor/PanelFrame.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/inspector/SourceWaveformAdapter.h"

namespace tk::qel {

SourceComponent::SourceComponent(core::Gesture& gesture, core::Room& room,
                                 core::IValue<std::optional<std::string>>& roomUuid,
                                 core::IShowable& trimOverlay,
                                 core::SourceSampleCache& sourceSamples)
    : title_("sourceLabel", "SOURCE")
    , fileName_("sourceFileNameLabel", "")
    , waveformArea_(waveform_, "The untrimmed soundfile as it was imported.") {
    title_.setJustificationType(juce::Justification::centredLeft);
    style::styleSectionTitle(title_);
    title_.setTooltip("The soundfile this gesture plays.");
    addAndMakeVisible(title_);

    fileName_.setJustificationType(juce::Justification::centredLeft);
    fileName_.setTooltip("Name of the imported soundfile.");
    addAndMakeVisible(fileName_);

    trimButton_.setTooltip("Trim the source: pick the part of the sound to keep and its fades.");
    addAndMakeVisible(trimButton_);

    waveform_.setColour(uicore::Waveform::backgroundColourId, juce::Colour(style::controlWell));
    waveform_.setColour(uicore::Waveform::outlineColourId, juce::Colour(style::panelBorder));
    waveform_.setColour(uicore::Waveform::waveformColourId, juce::Colour(style::waveformTrace));
    waveform_.setColour(uicore::Waveform::playheadColourId, juce::Colour(style::accentBright));
    waveform_.setColour(uicore::Waveform::selectionColourId, juce::Colour(style::accentBright));
    waveform_.setColour(uicore::Waveform::fadeColourId, juce::Colour(style::accentBright));
    waveform_.setColour(uicore::Waveform::emptyTextColourId, juce::Colour(style::textHint));
    // Only the wrapping area is added and laid out here; it was given the waveform and its tooltip
    // text in the initialiser list, so the waveform must be declared before it.
    addAndMakeVisible(waveformArea_);

    const core::ITrimFactory& factory = core::trimFactory();
    // One soundfile value feeds the button's enablement, the file name and the waveform, so the
    // three follow the same source.
    auto& soundfile = gesture.getSoundfileValue();
    // Each presenter owns its adapter, while the adapter refers to a widget of this panel.
    presenters_.keep(factory.createTrimComponentVisibilityPresenter(
        std::make_unique<ButtonAdapter>(trimButton_), trimOverlay));
    presenters_.keep(factory.createTrimButtonEnablePresenter(
        std::make_unique<EnableableAdapter>(trimButton_), soundfile));
    presenters_.keep(core::inspectorFactory().createSourceFileNameLabelPresenter(
        std::make_unique<LabelAdapter>(fileName_), room, soundfile));
    presenters_.keep(core::inspectorFactory().createSourceWaveformPresenter(
        std::make_unique<SourceWaveformAdapter>(waveform_),
        std::make_unique<AppDataDirectoryAdapter>(), sourceSamples, roomUuid, soundfile));
}

void SourceComponent::paint(juce::Graphics& g) {
    paintPanelFrame(g, *this);
}

// Height is handed out from the top (title row, file name, waveform) and each share is capped by
// what is left, so a small panel shrinks rows to 0.
void SourceComponent::resized() {
    const auto area = panelContent(*this);
    const int a = area.getWidth();
    const int b = area.getHeight();
    const int t = std::min(b, 24);
    // The button ends 5 px before the content's right edge and takes its width before the title
    // does: content 200 wide gives inner 195, a 24 px button at offset 171 and a 171 px title.
    const int inner = std::max(a - 5, 0);
    const int m = std::min(inner, 24);
    trimButton_.setBounds(kPanelInset + inner - m, kPanelInset, m, t);
    title_.setBounds(kPanelInset, kPanelInset, inner - m, t);

    const int f = std::min(b - t, 18);
    fileName_.setBounds(kPanelInset, kPanelInset + t, a, f);

    // Up to 4 px of the remainder become a gap above the waveform. Content 120 high leaves 120 -
    // 24 - 18 = 78, so the waveform gets 74 and starts 46 below the inset.
    int rest = b - t - f;
    rest -= std::min(rest, 4);
    const int top = kPanelInset + b - rest;
    // Horizontally the waveform ignores the panel inset and keeps 9 px on both sides; the inner
    // max stops the width at 0 for a narrow panel.
    waveformArea_.setBounds(9, top, std::max(getWidth() - 8, 10) - 10, rest);
}

} // namespace tk::qel
