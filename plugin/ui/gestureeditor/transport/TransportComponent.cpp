/*
 * Sets up the four children and lays them out in one row: a label at each end and the two square
 * buttons centred in the space between. The children get no click handlers here, so whoever
 * fetches them through the accessors supplies the behaviour.
 */
#include "plugin/ui/gestureeditor/transport/TransportComponent.h"

#include <algorithm>

#include "plugin/ui/editor/InsetBounds.h"
#include "plugin/ui/editor/Style.h"

namespace tk::qel {

namespace {
constexpr const char* kPlaceholderTime = "00:00.00 / 00:00.00";
constexpr int kInset = 6;
constexpr int kLabelWidth = 120;
constexpr int kButtonGap = 6;
} // namespace

TransportComponent::TransportComponent()
    : name_("transportGestureName", "")
    , time_("transportTime", kPlaceholderTime) {
    name_.setJustificationType(juce::Justification::centredLeft);
    name_.setColour(juce::Label::textColourId, juce::Colour(style::textPrimary));
    name_.setTooltip("The gesture this transport plays.");
    time_.setJustificationType(juce::Justification::centredRight);
    time_.setColour(juce::Label::textColourId, juce::Colour(style::textSecondary));
    time_.setTooltip("Playback position over the length of the trimmed sound.");
    play_.setClickingTogglesState(false);
    play_.setTooltip("Play or pause this gesture. Enabled once it has a sound.");
    stop_.setTooltip("Stop playback and rewind to the start.");
    addAndMakeVisible(name_);
    addAndMakeVisible(time_);
    addAndMakeVisible(play_);
    addAndMakeVisible(stop_);
}

void TransportComponent::paint(juce::Graphics& g) {
    const auto area = insetBounds(*this);
    g.setColour(juce::Colour(style::panelFill));
    g.fillRoundedRectangle(area, 6.0f);
    g.setColour(juce::Colour(style::panelBorder));
    g.drawRoundedRectangle(area, 6.0f, 1.0f);
}

// The name takes its width first and the time gets what is left, each at most 120 px: an inner
// width of 200 gives 120 and 80. At 400 x 42 the inner area is 388 x 30, the labels leave 148 px,
// and the 66 px button pair starts at 6 + 120 + 41 = 167.
void TransportComponent::resized() {
    // Held at 0 so that a component smaller than its two insets gives empty children and no
    // negative sizes.
    const int w = std::max(getWidth() - 2 * kInset, 0);
    const int h = std::max(getHeight() - 2 * kInset, 0);
    const int n = std::min(w, kLabelWidth);
    const int t = std::min(w - n, kLabelWidth);
    name_.setBounds(kInset, kInset, n, h);
    time_.setBounds(kInset + w - t, kInset, t, h);
    // Integer division truncates towards zero, so a pair wider than the gap
    // between the labels overlaps them evenly; the labels never give way.
    const int x = kInset + n + (w - n - t - (2 * h + kButtonGap)) / 2;
    play_.setBounds(x, kInset, h, h);
    stop_.setBounds(x + h + kButtonGap, kInset, h, h);
}

} // namespace tk::qel
