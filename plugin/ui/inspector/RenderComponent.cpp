/*
 * Creates, styles and places the widgets of the Render panel but binds none of them to a model.
 * InspectorComponent does that afterwards through the accessors, so until then the panel shows its
 * initial texts. The layout has two blocks under the title: toggles beside the Doppler knob, and
 * below them the progress display.
 */
#include "plugin/ui/inspector/RenderComponent.h"

#include <algorithm>

#include "plugin/ui/editor/PanelFrame.h"
#include "plugin/ui/editor/Style.h"

namespace tk::qel {
namespace {

constexpr const char* kPlaceholderPercent = "0%";
constexpr float kSmallFontHeight = 11.0f;
// A byte, so that withAlpha reads it on the scale from 0 to 255; 217 of 255 is about 85 % opaque.
constexpr std::uint8_t kRenderFillAlpha = 0xD9;

} // namespace

RenderComponent::RenderComponent()
    : title_("renderLabel", "RENDER")
    , dopplerLabel_("dopplerKnobLabel", core::kDoppler.label.name)
    , doppler_("dopplerKnob", core::kDoppler.label.decimals, "")
    , percent_("renderPercent", kPlaceholderPercent)
    , currentItem_("renderCurrentItem", "")
    , queue_("renderQueue", "")
    , progress_("renderBlockProgress")
    , progressArea_(progress_, "How much of the gesture being rendered right now is done.") {
    title_.setJustificationType(juce::Justification::centredLeft);
    style::styleSectionTitle(title_);
    title_.setTooltip(
        "Gestures are rendered to binaural audio in the background; this is how far that has "
        "got.");

    for (std::size_t i = 0; i < kToggles; ++i) {
        toggles_[i] = std::make_unique<juce::ToggleButton>(kToggleSettings[i].label.name);
        // A click only reports itself; the state shown comes from the model.
        toggles_[i]->setClickingTogglesState(false);
        toggles_[i]->setTooltip(kToggleSettings[i].label.tooltip);
    }

    dopplerLabel_.setJustificationType(juce::Justification::centred);
    dopplerLabel_.setColour(juce::Label::textColourId, juce::Colour(style::textSecondary));
    dopplerLabel_.setTooltip(core::kDoppler.label.tooltip);
    styleInspectorKnob(doppler_, core::kDoppler);

    percent_.setJustificationType(juce::Justification::centredRight);
    percent_.setColour(juce::Label::textColourId, juce::Colour(style::textPrimary));
    percent_.setTooltip("Share of the gesture being rendered right now that is done.");

    for (auto* label : {&currentItem_, &queue_}) {
        label->setJustificationType(juce::Justification::centredLeft);
        // The font is fetched as a copy, so the new height takes effect only once it is set again;
        // typeface and style stay as they were.
        auto font = label->getFont();
        font.setHeight(kSmallFontHeight);
        label->setFont(font);
    }
    currentItem_.setColour(juce::Label::textColourId, juce::Colour(style::textPrimary));
    currentItem_.setTooltip("The gesture being rendered right now.");
    queue_.setColour(juce::Label::textColourId, juce::Colour(style::textSecondary));
    queue_.setTooltip("The gestures still waiting behind it.");

    progress_.setColour(uicore::ProgressBar::trackColourId, juce::Colour(style::insetWell));
    progress_.setColour(uicore::ProgressBar::fillColourId,
                        juce::Colour(style::accentBright).withAlpha(kRenderFillAlpha));

    addAndMakeVisible(title_);
    for (auto& toggle : toggles_)
        addAndMakeVisible(*toggle);
    addAndMakeVisible(dopplerLabel_);
    addAndMakeVisible(doppler_);
    addAndMakeVisible(percent_);
    addAndMakeVisible(currentItem_);
    addAndMakeVisible(queue_);
    // The area stands in for the bar, which is not added to the panel itself; resized likewise
    // places only the area.
    addAndMakeVisible(progressArea_);
}

RenderComponent::~RenderComponent() = default;

void RenderComponent::paint(juce::Graphics& g) {
    paintPanelFrame(g, *this);
}

void RenderComponent::resized() {
    const auto area = panelContent(*this);
    const int a = area.getWidth();
    const int b = area.getHeight();
    const int t = std::min(b, 18);
    const int y0 = kPanelInset + t;
    const int r = b - t;
    title_.setBounds(kPanelInset, kPanelInset, a, t);

    // The upper block is at most 60 px high, with a column of up to 74 px on the right for the
    // knob. The caption takes the lowest 14 px of it, which leaves the knob 46.
    const int h = std::min(r, 60);
    const int k = std::min(a, 74);
    const int l = std::min(r, 14);
    const int knobX = a + kPanelInset - k;
    dopplerLabel_.setBounds(knobX, y0 + h - l, k, l);
    doppler_.setBounds(knobX, y0, k, h - l);

    // Two rows of 18 px with 2 px between them make 38; in a block of 60 they start 11 px down.
    const int yt = y0 + (h - 38) / 2;
    toggles_[0]->setBounds(kPanelInset, yt, a - k, 18);
    const int c = (a - k) / 3;
    int rest = a - k;
    int x = kPanelInset;
    for (std::size_t i = 1; i < kToggles; ++i) {
        // Every toggle of the second row but the last gets a third of the width, rounded down. The
        // last takes all that is left, including the pixels lost in the division.
        const int w = i + 1 < kToggles ? std::min(rest, c) : rest;
        toggles_[i]->setBounds(x, yt + 20, w, 18);
        x += w;
        rest -= w;
    }

    // The lower block is 54 px high, from the current item to the end of the queue line (38 + 16),
    // and is centred in what remains. With r = 124 that is 5 px below the upper block.
    const int yp = y0 + h + (r - h - 54) / 2;
    currentItem_.setBounds(kPanelInset, yp, a, 16);
    const int p = std::min(a, 38);
    percent_.setBounds(a + kPanelInset - p, yp + 19, p, 16);
    // The bar ends 6 px before the percentage, or has no width if there is no room: a = 200 gives
    // 200 - 38 - 6 = 156. Its offset of 24 puts its 5 px about level with the middle of the 16 px
    // label.
    progressArea_.setBounds(kPanelInset, yp + 24, (a - p) - std::min(a - p, 6), 5);
    queue_.setBounds(kPanelInset, yp + 38, a, 16);
}

} // namespace tk::qel
