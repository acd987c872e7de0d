// The gesture editor column standing alone over a real room: layout, tabs,
// the transport, editing locked while the editor player plays, the frame
// width shared by the top and side views and the link lines between them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/curves/Curves.h"
#include "plugin/ui/gestureeditor/ApproximatelyEqual.h"
#include "support/plugin/MessageLoop.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"
#include "tests/plugin/ui/gestureeditor/ColumnFixture.h"

namespace tk::qel {
namespace {

using core::SubEditorTab;
using uicore::test::paintToImage;
using uicore::testing::SyntheticMouse;

// Drives a whole gesture editor column through its child getters and checks what reaches the
// gesture's values, the stored tab or the fake player. Each column test builds its own
// ColumnFixture, acts by synthetic mouse, by button or by setting a value, and reads the result
// back. Two kinds of change need a push before they can be checked: a triggerClick() is delivered
// through the message loop, so runEditorMessages() follows it, and the fake player's playing flag
// and position are picked up on tick(). Changes to the gesture's or room's values are checked
// directly, with neither.
void runEditorMessages() {
    test::runMessages(20);
}

TEST(ApproximatelyEqual, IsRelativeToTheLargerMagnitude) {
    constexpr float eps = std::numeric_limits<float>::epsilon();
    struct Case {
        float a, b;
        bool equal;
    };
    // The tolerance scales with the larger value, so at 1000 it is about 1.2e-4: the neighbouring
    // float passes, while an offset of 2 * eps * 1000, about 2.4e-4, does not. Around zero a
    // relative tolerance shrinks to nothing, and the zero cases pin what remains: the smallest
    // denormal still counts as equal to 0, 1e-30 no longer does. NaN is not equal even to itself.
    const std::vector<Case> cases{
        {0.0f, 0.0f, true},
        {0.0f, std::numeric_limits<float>::denorm_min(), true},
        {1000.0f, std::nextafter(1000.0f, 2000.0f), true}, // one step: 6e-5 < eps * 1000
        {1000.0f, 1000.0f + 2.0f * eps * 1000.0f, false},
        {1.0f, -1.0f, false},
        {0.0f, 1e-30f, false},
        {std::nanf(""), std::nanf(""), false},
    };
    for (const auto& c : cases) {
        // std::to_string prints six decimals, so the cases around zero all show as 0.000000 in
        // this trace; the case's expected value helps to tell them apart.
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_EQ(approximatelyEqual(c.a, c.b), c.equal);
        // Swapped arguments must give the same answer, which would fail if the tolerance were
        // taken from one fixed side.
        EXPECT_EQ(approximatelyEqual(c.b, c.a), c.equal);
    }
}

TEST(EditorComponent, LaysOutTopViewPanelTabsSubEditorsAndTransport) {
    struct Case {
        int height;
        juce::Rectangle<int> top, panel, transport, page, title;
    };
    // At 600 px the heights add up as 364 top view + 8 gap + 170 panel + 8 gap + 50 transport. The
    // page is the panel less a 30 px tab row, hence y 402 and height 140. At 200 px the transport
    // and one gap leave 200 - 50 - 8 = 142 for the panel and nothing for the top view; at 40 px
    // the transport takes all there is.
    const std::vector<Case> cases{
        {600,
         {0, 0, 300, 364},
         {0, 372, 300, 170},
         {0, 550, 300, 50},
         {0, 402, 300, 140},
         {92, 376, 200, 22}},
        // Shorter than 236 px: the top view gives way first, nothing negative.
        {200,
         {0, 0, 300, 0},
         {0, 0, 300, 142},
         {0, 150, 300, 50},
         {0, 30, 300, 112},
         {92, 4, 200, 22}},
        {40, {0, 0, 300, 0}, {0, 0, 300, 0}, {0, 0, 300, 40}, {0, 0, 300, 0}, {92, 4, 200, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // A new fixture for each height, so every case is a first layout and not a resize of the
        // one before.
        test::ColumnFixture f;
        f.build(300, c.height);
        auto& column = *f.column;
        EXPECT_EQ(column.getTopView().getBounds(), c.top);
        EXPECT_EQ(column.getSubEditorPanel(), c.panel);
        EXPECT_EQ(column.getTransport().getBounds(), c.transport);
        // The three pages lie on top of each other in the same rectangle, and the hidden ones are
        // laid out too, so switching tabs needs no new layout.
        for (juce::Component* page : std::initializer_list<juce::Component*>{
                 &column.getElevationView(), &column.getMotionView(), &column.getStereoWidthView()})
            EXPECT_EQ(page->getBounds(), c.page);
        EXPECT_EQ(column.getTabTitle().getBounds(), c.title);
        if (c.height == 600) {
            // Three 22 px squares, 4 px apart, starting 8 px in: 8, then 8 + 26 = 34, then 60.
            // Their y is the panel's 372 plus 4.
            EXPECT_EQ(column.getElevationTab().getBounds(), juce::Rectangle<int>(8, 376, 22, 22));
            EXPECT_EQ(column.getMotionTab().getBounds(), juce::Rectangle<int>(34, 376, 22, 22));
            EXPECT_EQ(column.getStereoWidthTab().getBounds(),
                      juce::Rectangle<int>(60, 376, 22, 22));
        }
    }
}

TEST(EditorComponent, ShowsTheStoredTabAndOffersStereoWidthOnlyForAStereoSound) {
    test::ColumnFixture f;
    f.roomModel.open();
    f.roomModel.giveSound(f.gesture, "pad.wav", 2);
    // Set before build() and different from the fixture's default of Elevation, so the page on
    // show can come from nothing but the stored value.
    f.tab.set(SubEditorTab::StereoWidth);
    f.build();
    auto& column = *f.column;
    EXPECT_TRUE(column.getStereoWidthTab().isEnabled());
    EXPECT_TRUE(column.getStereoWidthView().isVisible());
    EXPECT_FALSE(column.getMotionView().isVisible());
    EXPECT_EQ(column.getTabTitle().getText(), "Stereo Width");
    EXPECT_TRUE(column.getStereoWidthTab().getToggleState());

    column.getElevationTab().triggerClick();
    runEditorMessages();
    // The click writes the choice back to the same value the column was opened with, so that value
    // and the visible page must agree after each switch.
    EXPECT_EQ(f.tab.get(), SubEditorTab::Elevation);
    EXPECT_TRUE(column.getElevationView().isVisible());
    EXPECT_FALSE(column.getStereoWidthView().isVisible());
    EXPECT_EQ(column.getTabTitle().getText(), "Elevation");

    // Stereo Width has to be on show again before the sound changes, so that the mono sound takes
    // away the very tab in use.
    column.getStereoWidthTab().triggerClick();
    runEditorMessages();
    // Giving the gesture a mono sound disables the tab and shows Motion.
    f.roomModel.giveSound(f.gesture, "voice.wav", 1);
    EXPECT_FALSE(column.getStereoWidthTab().isEnabled());
    // The stored value moves to Motion as well as the page; otherwise it would go on naming a tab
    // that is now disabled.
    EXPECT_EQ(f.tab.get(), SubEditorTab::Motion);
    EXPECT_TRUE(column.getMotionView().isVisible());
    EXPECT_FALSE(column.getStereoWidthView().isVisible());
    EXPECT_EQ(column.getTabTitle().getText(), "Motion");
}

TEST(EditorComponent, EveryChildExplainsItselfInItsTooltip) {
    test::ColumnFixture f;
    f.build();
    auto& c = *f.column;
    // SettableTooltipClient is the base these labels, buttons and views share, which lets one
    // table hold them all. Each string is just the tooltip's opening, so the text after it can
    // change without touching this test.
    const std::vector<std::pair<juce::SettableTooltipClient*, const char*>> cases{
        {&c.getTabTitle(), "The tab on show below."},
        {&c.getTopView(), "The path this gesture travels, seen from above."},
        {&c.getElevationTab(), "Elevation tab: how high above the floor each node"},
        {&c.getMotionTab(), "Motion tab: how playback time maps onto the path"},
        {&c.getStereoWidthTab(), "Stereo width tab: how far the two channels"},
        {&c.getElevationView(), "Drag a node up or down to raise or lower the path there"},
        {&c.getMotionView(), "Playback time runs left to right, position along the path"},
        {&c.getStereoWidthView(), "The two channels rotate apart from the centre"},
    };
    for (const auto& [client, start] : cases)
        EXPECT_TRUE(client->getTooltip().startsWith(start)) << client->getTooltip();
    EXPECT_EQ(c.getTabTitle().getName(), "subEditorTabTitle");
    EXPECT_EQ(c.getTabTitle().getJustificationType(), juce::Justification::centredLeft);
}

TEST(EditorComponent, TheTransportNamesTheGestureAndItsTimeFollowsThePlayer) {
    test::ColumnFixture f;
    f.build();
    auto& transport = f.column->getTransport();
    EXPECT_EQ(transport.nameLabel().getText(), "Swoosh");
    EXPECT_FALSE(transport.playPauseButton().isEnabled()) << "no sound yet";
    // Renaming the gesture reaches the label without a tick, unlike the player's state further
    // down.
    f.gesture.getNameValue().set("Whoosh");
    EXPECT_EQ(transport.nameLabel().getText(), "Whoosh");

    f.roomModel.open();
    // 48000 * 65 + 24000 frames at 48 kHz. Half of 65.5 s is 32.75 s, which gives the "00:32.75"
    // expected below.
    f.roomModel.giveSound(f.gesture, "voice.wav", 1, 48000 * 65 + 24000); // 65.5 s
    EXPECT_TRUE(transport.playPauseButton().isEnabled());
    f.player.position = 0.5f;
    f.player.playing = true;
    // Setting the fake's fields tells nobody; the transport reads them when its clock ticks.
    f.tick();
    EXPECT_EQ(transport.timeLabel().getText(), "00:32.75 / 01:05.50");
    EXPECT_TRUE(transport.playPauseButton().getToggleState()) << "the pause glyph while it sounds";

    transport.playPauseButton().triggerClick();
    runEditorMessages();
    // The button's effect is read from the fake's record of calls. Its playing flag stays as the
    // test set it, which is why the flag and position are reset by hand after Stop.
    EXPECT_EQ(f.player.calls.back(), test::FakeSamplePlayer::Call::Toggle);
    transport.stopButton().triggerClick();
    runEditorMessages();
    EXPECT_EQ(f.player.calls.back(), test::FakeSamplePlayer::Call::Stop);
    f.player.playing = false;
    f.player.position = 0.0f;
    f.tick();
    EXPECT_EQ(transport.timeLabel().getText(), "00:00.00 / 01:05.50");
    EXPECT_FALSE(transport.playPauseButton().getToggleState());
}

TEST(EditorComponent, EditingIsLockedEverywhereWhileTheEditorPlayerPlays) {
    test::ColumnFixture f;
    f.roomModel.open();
    // Two channels, so that the stereo width tab is offered and its curve can take part in the
    // unlocked run.
    f.roomModel.giveSound(f.gesture, "pad.wav", 2);
    f.build();
    auto& column = *f.column;
    const auto trajectory = f.gesture.getTrajectoryValue().get();
    const auto motion = f.gesture.getMotionValue().get();
    const auto width = f.gesture.getStereoWidthValue().get();

    // The same gestures run once locked and once unlocked. The second run shows that each of them
    // really edits something, without which the unchanged values of the first would prove little.
    // The views get their mouse events directly, so the hidden pages are tried as well.
    const auto clickEverywhere = [&] {
        SyntheticMouse top(column.getTopView());
        top.press(200.0f, 250.0f);
        top.drag(210.0f, 260.0f);
        top.release(210.0f, 260.0f);
        // Looked up after the top view's click, because in the unlocked run that click has already
        // changed the path. The new node goes to the end, so index 0 is still the original one.
        const auto node =
            column.getElevationView().nodePixel(column.getElevationView().getNodes()[0]);
        SyntheticMouse side(column.getElevationView());
        side.press(node.x, node.y);
        side.drag(node.x, node.y - 30.0f);
        side.release(node.x, node.y - 30.0f);
        SyntheticMouse motionMouse(column.getMotionView());
        motionMouse.press(150.0f, 40.0f);
        motionMouse.release(150.0f, 40.0f);
        SyntheticMouse widthMouse(column.getStereoWidthView());
        widthMouse.press(150.0f, 20.0f);
        widthMouse.release(150.0f, 20.0f);
    };

    f.player.playing = true;
    f.tick();
    clickEverywhere();
    EXPECT_EQ(f.gesture.getTrajectoryValue().get(), trajectory);
    EXPECT_EQ(f.gesture.getMotionValue().get(), motion);
    EXPECT_EQ(f.gesture.getStereoWidthValue().get(), width);
    EXPECT_FALSE(column.getTopView().getClearButton().isEnabled());

    f.player.playing = false;
    // The lock follows the player on a tick, in this direction too; without it the second run
    // would still be refused.
    f.tick();
    clickEverywhere();
    EXPECT_EQ(f.gesture.getTrajectoryValue().get().size(), 2u) << "a node appended";
    EXPECT_NE(f.gesture.getTrajectoryValue().get()[0].position.y, 0.0f) << "a height set";
    EXPECT_EQ(f.gesture.getMotionValue().get().size(), 3u);
    EXPECT_EQ(f.gesture.getStereoWidthValue().get().size(), 3u);
}

TEST(EditorComponent, TheSideViewSharesTheTopViewsFootprintWidth) {
    test::ColumnFixture f;
    f.build(300, 600);
    auto& column = *f.column;
    // Computed anew at each call, since the room's size and the column's size both change the
    // frame.
    const auto frameWidth = [&] { return column.getTopView().getFootprintFrame().getWidth(); };
    EXPECT_FLOAT_EQ(column.getElevationView().getFrameWidth(), frameWidth());
    // Room size and column size are separate causes of a new frame width, and the side view has to
    // follow both.
    f.roomModel.room.getWidthValue().set(4.0f);
    f.roomModel.room.getDepthValue().set(30.0f);
    EXPECT_FLOAT_EQ(column.getElevationView().getFrameWidth(), frameWidth());
    column.setSize(200, 600);
    EXPECT_FLOAT_EQ(column.getElevationView().getFrameWidth(), frameWidth());
    // The same room x sits at the same column x in both views.
    const auto& topNode = column.getTopView().getNodes()[0];
    const auto& sideNode = column.getElevationView().getNodes()[0];
    // Each result is in its own view's coordinates; they can be compared because both views start
    // at x 0 of the column.
    EXPECT_NEAR(column.getTopView().toPixel(topNode.position).x,
                column.getElevationView().nodePixel(sideNode).x, 0.01f);
}

TEST(EditorComponent, LinkLinesJoinTheViewsExceptDuringADrag) {
    test::ColumnFixture f;
    f.build(300, 600);
    auto& column = *f.column;
    // The gap between the top view (to y 364) and the panel (from 372) holds
    // nothing but the link lines.
    const juce::Rectangle<int> gap(0, 365, 300, 6);
    // Counts the pixels in the gap that are not fully transparent, so a line counts whatever its
    // colour. The six rows from 365 to 370 leave out the row next to each neighbour.
    const auto linkPixels = [&] {
        const auto image = paintToImage(column);
        int count = 0;
        for (int y = gap.getY(); y < gap.getBottom(); ++y)
            for (int x = gap.getX(); x < gap.getRight(); ++x)
                count += image.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
        return count;
    };
    EXPECT_GT(linkPixels(), 0);
    column.getMotionTab().triggerClick();
    runEditorMessages();
    EXPECT_EQ(linkPixels(), 0) << "only over the elevation view";
    column.getElevationTab().triggerClick();
    runEditorMessages();

    SyntheticMouse mouse(column.getTopView());
    // Pressing exactly on a node starts a drag; a press on empty floor would append a node
    // instead.
    const auto node = column.getTopView().toPixel(column.getTopView().getNodes()[0].position);
    mouse.press(node.x, node.y);
    mouse.drag(node.x + 20.0f, node.y);
    EXPECT_EQ(linkPixels(), 0) << "hidden while a node is dragged";
    mouse.release(node.x + 20.0f, node.y);
    EXPECT_GT(linkPixels(), 0);
}

TEST(EditorComponent, DestroyingTheColumnStopsTheEditorPlayer) {
    test::ColumnFixture f;
    f.build();
    // Drops whatever building the column called, so a Stop found below comes from its destruction.
    f.player.calls.clear();
    f.column.reset();
    ASSERT_FALSE(f.player.calls.empty());
    // Searched for anywhere in the list, because the destructor may make other calls before or
    // after Stop.
    EXPECT_NE(
        std::find(f.player.calls.begin(), f.player.calls.end(), test::FakeSamplePlayer::Call::Stop),
        f.player.calls.end());
}

} // namespace
} // namespace tk::qel
