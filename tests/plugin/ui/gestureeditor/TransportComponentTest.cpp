// The transport strip: its children, their texts and tooltips, the layout
// and a play button that does not toggle itself.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gestureeditor/TransportComponent.h"
#include "support/plugin/MessageLoop.h"

namespace tk::qel {
namespace {

TEST(TransportComponent, LaysOutLabelsFirstAndCentresTheButtonsBetweenThem) {
    struct Case {
        int width, height;
        juce::Rectangle<int> name, time, play, stop;
    };
    // The strip is inset by 6 px and each label takes up to 120 px. For 370 px, the space between
    // the labels runs from 126 to 244, which is 118 px. The buttons need 38 + 6 + 38 = 82, so the
    // pair starts (118 - 82) / 2 = 18 px in, at 144, and stop follows at 188.
    const std::vector<Case> cases{
        {370, 50, {6, 6, 120, 38}, {244, 6, 120, 38}, {144, 6, 38, 38}, {188, 6, 38, 38}},
        // Too narrow for the pair: the offset goes negative (truncated towards
        // zero) and the buttons overlap the labels, which keep their width.
        {280, 50, {6, 6, 120, 38}, {154, 6, 120, 38}, {99, 6, 38, 38}, {143, 6, 38, 38}},
        // The name takes its 120 px first, the time what is left.
        {150, 50, {6, 6, 120, 38}, {126, 6, 18, 38}, {85, 6, 38, 38}, {129, 6, 38, 38}},
        {300, 12, {6, 6, 120, 0}, {174, 6, 120, 0}, {147, 6, 0, 0}, {153, 6, 0, 0}},
    };
    for (const auto& c : cases) {
        // Width and height packed into one number to name the failing case: 370 by 50 reads
        // 370050.
        SCOPED_TRACE(c.width * 1000 + c.height);
        TransportComponent strip;
        // Setting the size is what lays out the children, so the bounds are read after it.
        strip.setSize(c.width, c.height);
        EXPECT_EQ(strip.nameLabel().getBounds(), c.name);
        EXPECT_EQ(strip.timeLabel().getBounds(), c.time);
        EXPECT_EQ(strip.playPauseButton().getBounds(), c.play);
        EXPECT_EQ(strip.stopButton().getBounds(), c.stop);
    }
}

TEST(TransportComponent, ChildrenCarryTheirNamesTextsColoursAndTooltips) {
    TransportComponent strip;
    EXPECT_EQ(strip.nameLabel().getName(), "transportGestureName");
    EXPECT_EQ(strip.nameLabel().getText(), "");
    EXPECT_EQ(strip.nameLabel().getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ(strip.nameLabel().findColour(juce::Label::textColourId),
              juce::Colour(style::textPrimary));
    EXPECT_EQ(strip.timeLabel().getName(), "transportTime");
    // The text before any gesture or sound is given: position and length both zero.
    EXPECT_EQ(strip.timeLabel().getText(), "00:00.00 / 00:00.00");
    EXPECT_EQ(strip.timeLabel().getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ(strip.timeLabel().findColour(juce::Label::textColourId),
              juce::Colour(style::textSecondary));
    EXPECT_EQ(strip.nameLabel().getTooltip(), "The gesture this transport plays.");
    EXPECT_EQ(strip.timeLabel().getTooltip(),
              "Playback position over the length of the trimmed sound.");
    EXPECT_EQ(strip.playPauseButton().getTooltip(),
              "Play or pause this gesture. Enabled once it has a sound.");
    EXPECT_EQ(strip.stopButton().getTooltip(), "Stop playback and rewind to the start.");
    for (auto* child : strip.getChildren())
        EXPECT_TRUE(child->isVisible());
}

TEST(TransportComponent, ClickingPlayDoesNotFlipItsGlyph) {
    TransportComponent strip;
    int clicks = 0;
    strip.playPauseButton().onClick = [&clicks] { ++clicks; };
    // Goes through the real click path, which is posted, so the count is read after the messages
    // have run.
    strip.playPauseButton().triggerClick();
    test::runMessages(20);
    EXPECT_EQ(clicks, 1);
    // The click is reported through onClick but the state stays off, so code that handles the
    // click must not expect the button to have switched already.
    EXPECT_FALSE(strip.playPauseButton().getToggleState());
}

} // namespace
} // namespace tk::qel
