/*
 * Lays out two text labels and two square buttons in one framed row and gives the labels their
 * starting texts and colours. The children are made visible once in the constructor; after that
 * this code only places them, and their content changes through the accessors.
 */
#include "plugin/ui/gestureeditor/TransportComponent.h"

#include <algorithm>

#include "plugin/ui/editor/PanelFrame.h"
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
    playPause_.setClickingTogglesState(false);
    playPause_.setTooltip("Play or pause this gesture. Enabled once it has a sound.");
    stop_.setTooltip("Stop playback and rewind to the start.");
    addAndMakeVisible(name_);
    addAndMakeVisible(time_);
    addAndMakeVisible(playPause_);
    addAndMakeVisible(stop_);
}

TransportComponent::~TransportComponent() = default;

void TransportComponent::paint(juce::Graphics& g) {
    paintPanelFrame(g, *this);
}

void TransportComponent::resized() {
    // Clamped so that a component smaller than its two insets gives empty children instead of
    // negative sizes.
    const int w = std::max(getWidth() - 2 * kInset, 0);
    const int h = std::max(getHeight() - 2 * kInset, 0);
    const int n = std::min(w, kLabelWidth);
    // The name is served first: with w = 150 it takes 120 and the time gets the remaining 30.
    const int t = std::min(w - n, kLabelWidth);
    name_.setBounds(kInset, kInset, n, h);
    time_.setBounds(kInset + w - t, kInset, t, h);
    // Centred between the labels; a pair wider than the gap overlaps them.
    const int x = kInset + n + (w - n - t - (2 * h + kButtonGap)) / 2;
    // For a 400 x 36 component, w = 388, h = 24 and both labels are 120 wide, so x = 6 + 120 +
    // (388 - 240 - 54) / 2 = 173 and 47 px stay free on either side of the pair.
    playPause_.setBounds(x, kInset, h, h);
    stop_.setBounds(x + h + kButtonGap, kInset, h, h);
}

} // namespace tk::qel
