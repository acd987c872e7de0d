/*
 * Lists figures about a gesture's path as rows of a name and a value. The constructor builds all
 * the labels and then a presenter that receives this object as its display, along with the
 * gesture's path, motion and duration values and the room's dimensions. The presenter delivers
 * finished text through the setters, which all go through one helper that writes the value label;
 * no figure is computed here.
 */
#include "plugin/ui/inspector/StatsComponent.h"

#include <algorithm>

#include "core/factory/IGestureEditorFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/values/IPresenter.h"
#include "plugin/ui/adapters/Utf8.h"
#include "plugin/ui/editor/PanelFrame.h"
#include "plugin/ui/editor/Style.h"

namespace tk::qel {
namespace {

// The order is fixed by the row numbers the setters below pass to setValue. Raising kRows without
// adding a text here would leave a null pointer, from which the constructor cannot build a string.
constexpr std::array<const char*, StatsComponent::kRows> kRowNames{
    "Path length", "Ascent / descent", "Avg / peak speed", "Spatial centroid"};
constexpr std::array<const char*, StatsComponent::kRows> kRowTooltips{
    "Length of the path across the floor, in metres.",
    "How far the source climbs and how far it descends along the path, in metres.",
    "Average and peak speed of the source along the path, in metres per second.",
    "Where the source spends its time on average, measured from the listener at the centre."};

} // namespace

StatsComponent::StatsComponent(core::Gesture& gesture, core::Room& room)
    : title_("statsLabel", "STATS") {
    title_.setJustificationType(juce::Justification::centredLeft);
    style::styleSectionTitle(title_);
    title_.setTooltip(
        "What the path of this gesture adds up to, measured in the room around the listener.");
    addAndMakeVisible(title_);

    for (std::size_t row = 0; row < kRows; ++row) {
        // The row name doubles as the stem of both component names, for example "Path
        // lengthStatName" and "Path lengthStatValue".
        const std::string name = kRowNames[row];
        names_[row] = std::make_unique<uicore::Label>(name + "StatName", name);
        names_[row]->setJustificationType(juce::Justification::centredLeft);
        names_[row]->setColour(juce::Label::textColourId, juce::Colour(style::textSecondary));
        names_[row]->setTooltip(kRowTooltips[row]);
        addAndMakeVisible(*names_[row]);

        values_[row] = std::make_unique<uicore::Label>(name + "StatValue", "");
        values_[row]->setJustificationType(juce::Justification::centredRight);
        values_[row]->setColour(juce::Label::textColourId, juce::Colour(style::textPrimary));
        values_[row]->setTooltip(kRowTooltips[row]);
        addAndMakeVisible(*values_[row]);
    }

    // Comes after the loop because the setters dereference the value labels without a check, so
    // these must exist before a presenter can write to them.
    presenters_.keep(core::gestureEditorFactory().createStatsPresenter(
        *this, gesture.getTrajectoryRaster(), gesture.getTrajectoryValue(),
        gesture.getMotionValue(), gesture.getAudioDurationValue(), room.getWidthValue(),
        room.getHeightValue(), room.getDepthValue()));
}

void StatsComponent::setPathLength(const std::string& text) {
    setValue(0, text);
}
void StatsComponent::setTravel(const std::string& text) {
    setValue(1, text);
}
void StatsComponent::setSpeed(const std::string& text) {
    setValue(2, text);
}
void StatsComponent::setCentroid(const std::string& text) {
    setValue(3, text);
}

// Converts the presenter's UTF-8 text for JUCE and sets it without notifying label listeners. The
// row is not range-checked, unlike in valueLabel; callers pass constants from 0 to 3.
void StatsComponent::setValue(int row, const std::string& text) {
    values_[static_cast<std::size_t>(row)]->setText(fromUtf8(text), juce::dontSendNotification);
}

void StatsComponent::paint(juce::Graphics& g) {
    paintPanelFrame(g, *this);
}

void StatsComponent::resized() {
    const auto area = panelContent(*this);
    const int a = area.getWidth();
    const int b = area.getHeight();
    const int t = std::min(b, 18);
    title_.setBounds(kPanelInset, kPanelInset, a, t);

    int y = kPanelInset + t;
    // Dividing by the rows left spreads the rounding, so the rows fill the height exactly: content
    // 100 high leaves 82 under the title, split into 20, 20, 21 and 21.
    int r = b - t;
    // Names get two fifths of the width, rounded down, and values the rest: 203 px splits into 81
    // and 122.
    const int n = 2 * a / 5;
    for (std::size_t row = 0; row < kRows; ++row) {
        // Row k takes 1/(rows left) of what is left: r/4, a third, a half, the rest.
        const int h = r / static_cast<int>(kRows - row);
        names_[row]->setBounds(kPanelInset, y, n, h);
        values_[row]->setBounds(kPanelInset + n, y, a - n, h);
        y += h;
        r -= h;
    }
}

} // namespace tk::qel
