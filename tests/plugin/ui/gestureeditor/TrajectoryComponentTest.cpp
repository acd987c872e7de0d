// The top view over the real edit session and trajectory presenter, driven
// with synthesised mouse events and painted into images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/curves/Curves.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gestureeditor/trajectory/PlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/PlayheadColorAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/StereoPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryWaveformAdapter.h"
#include "support/RecordingValueListener.h"
#include "support/plugin/MessageLoop.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"
#include "tests/plugin/ui/gestureeditor/TopViewFixture.h"

namespace tk::qel {
namespace {

using uicore::test::countNear;
using uicore::test::near;
using uicore::test::paintToImage;
using uicore::testing::SyntheticMouse;

const juce::Colour kCurve{style::curve};
const juce::Colour kWell{style::insetWell};
const juce::Colour kAccent{style::accentBright};

// Expected positions come from the view's own viewport, so the tests hold no fixed room
// coordinates. In the view from above, the pixel's y gives the z of the point.
core::TrajectoryPoint onFloor(const TrajectoryComponent& view, juce::Point<float> pixel) {
    return view.getViewport().toNormalized({pixel.x, pixel.y});
}

// Three nodes across the room, straight spans.
std::vector<core::TrajectoryNode> threeNodes() {
    std::vector<core::TrajectoryNode> nodes;
    for (const float x : {-0.6f, 0.0f, 0.6f}) {
        // All three nodes share z 0.3 and so lie on one pixel row. Position and both handles are
        // the same point, which is what keeps the spans straight.
        const core::TrajectoryPoint p{x, 0.0f, 0.3f};
        nodes.push_back({p, p, p, false, false});
    }
    return nodes;
}

TEST(TrajectoryComponent, DraggingANodeEditsTheViewsCopyAndSetsTheModelOnceOnRelease) {
    test::TopViewFixture f;
    const auto before = f.model();
    ASSERT_EQ(before, core::makeInitialTrajectory());
    // Records each value the model announces, so the test can tell one write on release from a
    // write per mouse move.
    test::RecordingValueListener<std::vector<core::TrajectoryNode>> writes;
    f.gesture.getTrajectoryValue().addListener(&writes);

    SyntheticMouse mouse(f.view);
    const auto start = f.pixelOf(0);
    const juce::Point<float> end = start + juce::Point<float>(40.0f, 60.0f);
    mouse.press(start.x, start.y);
    mouse.drag(start.x + 20.0f, start.y + 30.0f);
    mouse.drag(end.x, end.y);
    EXPECT_EQ(f.model(), before) << "the model is untouched while the mouse is down";
    EXPECT_TRUE(writes.values.empty());
    // Compares with the copy taken before the press, since the view and the model differ on
    // purpose until the release.
    EXPECT_NE(f.view.getNodes()[0].position, before[0].position) << "the view's copy follows";

    mouse.release(end.x, end.y);
    EXPECT_EQ(writes.values.size(), 1u) << "one write on release";
    ASSERT_EQ(f.model().size(), 1u);
    // The press was on the node's centre, so the node should end exactly under the pointer.
    const auto expected = onFloor(f.view, end);
    EXPECT_NEAR(f.model()[0].position.x, expected.x, 1e-5f);
    EXPECT_NEAR(f.model()[0].position.z, expected.z, 1e-5f);
    EXPECT_EQ(f.model(), f.view.getNodes());
    // The listener is destroyed before the fixture, so it has to be detached while it still
    // exists.
    f.gesture.getTrajectoryValue().removeListener(&writes);
}

TEST(TrajectoryComponent, APressOnEmptySpaceAppendsANodeThatTheReleaseCommits) {
    test::TopViewFixture f;
    SyntheticMouse mouse(f.view);
    // Far enough from the single initial node to count as empty space.
    mouse.press(220.0f, 200.0f);
    EXPECT_EQ(f.view.getNodes().size(), 2u);
    EXPECT_EQ(f.model().size(), 1u);
    // The new node is already grabbed by the press that made it, so the same gesture moves it on,
    // and it is committed at the release point rather than at the press point.
    mouse.drag(230.0f, 210.0f);
    mouse.release(230.0f, 210.0f);
    ASSERT_EQ(f.model().size(), 2u);
    const auto expected = onFloor(f.view, {230.0f, 210.0f});
    EXPECT_NEAR(f.model()[1].position.x, expected.x, 1e-5f);
    EXPECT_NEAR(f.model()[1].position.z, expected.z, 1e-5f);
}

TEST(TrajectoryComponent, ShiftClicksRemoveANodeAndDoNothingOnEmptySpace) {
    test::TopViewFixture f;
    f.gesture.getTrajectoryValue().set(threeNodes());
    ASSERT_EQ(f.view.getNodes(), threeNodes()) << "the presenter pushed the model";
    SyntheticMouse mouse(f.view);

    mouse.press(20.0f, 280.0f, juce::ModifierKeys::shiftModifier); // far from every node
    mouse.release(20.0f, 280.0f);
    EXPECT_EQ(f.view.getNodes(), threeNodes());
    EXPECT_EQ(f.model(), threeNodes());

    // Taken after the click on empty space, when the nodes are known to be unchanged.
    const auto middle = f.pixelOf(1);
    mouse.press(middle.x, middle.y, juce::ModifierKeys::shiftModifier);
    mouse.release(middle.x, middle.y);
    ASSERT_EQ(f.model().size(), 2u);
    // The outer nodes keep their order and places; only the one at x 0 is gone.
    EXPECT_FLOAT_EQ(f.model()[0].position.x, -0.6f);
    EXPECT_FLOAT_EQ(f.model()[1].position.x, 0.6f);
}

TEST(TrajectoryComponent, WhileThePlayerPlaysPressesChangeNothingAndEditingReturnsWithinATick) {
    test::TopViewFixture f;
    f.player.playing = true;
    // The presenter learns of the flag through its clock, so the tick must come before the checks
    // on the view.
    f.clock->tick();
    EXPECT_FALSE(f.view.getClearButton().isEnabled());
    SyntheticMouse mouse(f.view);
    const auto node = f.pixelOf(0);
    // Tries both kinds of edit: a press on empty space, which would append a node, and one on the
    // node, which would move it.
    for (const auto& [x, y] :
         std::vector<std::pair<float, float>>{{220.0f, 200.0f}, {node.x, node.y}}) {
        mouse.press(x, y);
        mouse.drag(x + 30.0f, y + 30.0f);
        mouse.release(x + 30.0f, y + 30.0f);
    }
    EXPECT_EQ(f.view.getNodes(), core::makeInitialTrajectory());
    EXPECT_EQ(f.model(), core::makeInitialTrajectory());

    f.player.playing = false;
    // Editing returns with the first tick after the player stops, and the press that follows
    // appends a node again.
    f.clock->tick();
    EXPECT_TRUE(f.view.getClearButton().isEnabled());
    mouse.press(220.0f, 200.0f);
    mouse.release(220.0f, 200.0f);
    EXPECT_EQ(f.model().size(), 2u);
}

TEST(TrajectoryComponent, PlayingStartedMidDragCommitsTheEditAtOnce) {
    test::TopViewFixture f;
    SyntheticMouse mouse(f.view);
    const auto node = f.pixelOf(0);
    mouse.press(node.x, node.y);
    // Leaves an edit in the view that the model does not have yet.
    mouse.drag(node.x + 50.0f, node.y);
    ASSERT_EQ(f.model(), core::makeInitialTrajectory());
    f.player.playing = true;
    // The tick turns editing off, which ends the drag early and writes the view's copy to the
    // model instead of losing it.
    f.clock->tick();
    EXPECT_NE(f.model(), core::makeInitialTrajectory()) << "the drag so far is committed";
    const auto committed = f.model();
    // The button is still down, but the drag is over, so neither these moves nor the release may
    // change what was committed.
    mouse.drag(node.x + 90.0f, node.y);
    mouse.release(node.x + 90.0f, node.y);
    EXPECT_EQ(f.model(), committed);
}

TEST(TrajectoryComponent, TheClearButtonStartsThePathAgain) {
    test::TopViewFixture f;
    f.gesture.getTrajectoryValue().set(threeNodes());
    // triggerClick only posts the click, so nothing has happened until the message loop runs.
    f.view.getClearButton().triggerClick();
    test::runMessages(20);
    // Clearing does not leave an empty path: both the model and the view go back to the single
    // initial node.
    EXPECT_EQ(f.model(), core::makeInitialTrajectory());
    EXPECT_EQ(f.view.getNodes(), core::makeInitialTrajectory());
}

TEST(TrajectoryComponent, NodesLabelsAndTheSelectionAreWhereTheViewportPutsThem) {
    test::TopViewFixture f;
    f.gesture.getTrajectoryValue().set(threeNodes());
    auto image = paintToImage(f.view);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Rounded to whole pixels so that the image can be sampled at the node's centre.
        const auto c = f.pixelOf(i).roundToInt();
        EXPECT_TRUE(near(image.getPixelAt(c.x, c.y), kWell, 8)) << "an unselected node is hollow";
        // A 13 px square centred on the node holds the whole ring; more than 12 matching pixels
        // rules out a stray one.
        EXPECT_GT(countNear(image, {c.x - 6, c.y - 6, 13, 13}, kCurve, 40), 12) << "its ring";
        // The number sits in a 9 px box ending 2 px above the circle.
        EXPECT_GT(
            countNear(image, {c.x - 6, c.y - 16, 13, 9}, juce::Colour(style::textPrimary), 60), 2);
    }
    // Select the middle node with a press: it fills in accent.
    SyntheticMouse mouse(f.view);
    const auto middle = f.pixelOf(1);
    // Pressed and released on the same spot, so the node is selected without being moved and the
    // earlier pixel position still holds.
    mouse.press(middle.x, middle.y);
    mouse.release(middle.x, middle.y);
    image = paintToImage(f.view);
    const auto c = middle.roundToInt();
    EXPECT_TRUE(near(image.getPixelAt(c.x, c.y), kAccent, 8));
    // The nodes share a row, so the middle node's y serves for node 0 too, which must stay hollow
    // while another node is selected.
    EXPECT_TRUE(near(image.getPixelAt(f.pixelOf(0).roundToInt().x, c.y), kWell, 8));
}

TEST(TrajectoryComponent, ASelectedNodeShowsItsHandlesAsDots) {
    test::TopViewFixture f;
    auto nodes = threeNodes();
    // The handles are at z -0.3 and 0.8, well away from the node at 0.3, so their dots cannot be
    // mistaken for the accent fill of the selected node.
    nodes[1].handleIn = {0.0f, 0.0f, -0.3f};
    nodes[1].handleOut = {0.0f, 0.0f, 0.8f};
    nodes[1].handleInCustomised = nodes[1].handleOutCustomised = true;
    f.gesture.getTrajectoryValue().set(nodes);
    // Worked out from the same node data before any selection, so the pixel found empty of accent
    // here is the very one that must show it later.
    const auto in = f.view.toPixel(nodes[1].handleIn).roundToInt();
    EXPECT_FALSE(near(paintToImage(f.view).getPixelAt(in.x, in.y), kAccent, 20))
        << "no handles without a selection";
    SyntheticMouse mouse(f.view);
    const auto middle = f.pixelOf(1);
    mouse.press(middle.x, middle.y);
    mouse.release(middle.x, middle.y);
    const auto image = paintToImage(f.view);
    const auto out = f.view.toPixel(nodes[1].handleOut).roundToInt();
    EXPECT_TRUE(near(image.getPixelAt(in.x, in.y), kAccent, 8));
    EXPECT_TRUE(near(image.getPixelAt(out.x, out.y), kAccent, 8));
}

TEST(TrajectoryComponent, ThePlayheadAndTheChannelDotsSitWhereThePathAndViewportSay) {
    test::TopViewFixture f;
    f.gesture.getTrajectoryValue().set(threeNodes());
    PlayheadAdapter playhead(f.view);
    PlayheadColorAdapter colour(f.view);
    StereoPlayheadAdapter stereo(f.view);
    // Eight hex digits with the alpha first: ff, then red ff, green 20 and blue 20.
    colour.setColor("#ffff2020"); // the '#' is skipped
    EXPECT_EQ(f.view.getPlayhead().colour, juce::Colour(0xFFFF2020));
    playhead.setPosition(1.5f);
    EXPECT_FLOAT_EQ(f.view.getPlayhead().position, 1.0f) << "clamped";
    playhead.setPosition(0.5f);
    const juce::Colour red(0xFFFF2020);
    auto image = paintToImage(f.view);
    const auto halfway = f.pixelOf(1).roundToInt(); // straight and symmetric: the middle node
    // The position has been set, yet nothing is painted until the playhead is enabled.
    EXPECT_FALSE(near(image.getPixelAt(halfway.x, halfway.y), red, 30)) << "hidden by default";

    playhead.setEnabled(true);
    image = paintToImage(f.view);
    // Red at the node's centre also shows that the playhead is painted over the node.
    EXPECT_TRUE(near(image.getPixelAt(halfway.x, halfway.y), red, 8));

    stereo.setEnabled(true);
    // The heights 0.9 and -0.9 must not matter from above, so the dots are looked up below with
    // height 0. At z -0.6 they are clear of the path at z 0.3.
    stereo.setPositions({-0.3f, 0.9f, -0.6f}, {0.3f, -0.9f, -0.6f});
    image = paintToImage(f.view);
    for (const float x : {-0.3f, 0.3f}) {
        const auto dot = f.view.toPixel({x, 0.0f, -0.6f}).roundToInt();
        const auto seen = image.getPixelAt(dot.x, dot.y);
        // A translucent dot mixes with the background, so the check asks for clearly more red than
        // blue instead of an exact colour.
        EXPECT_GT(seen.getRed(), seen.getBlue() + 40) << "a translucent red channel dot at " << x;
    }
}

TEST(TrajectoryComponent, WithOneNodeThePlayheadSitsOnItAndWithNoneThereIsNoPlayhead) {
    test::TopViewFixture f; // the initial path: one node
    PlayheadAdapter playhead(f.view);
    PlayheadColorAdapter colour(f.view);
    colour.setColor("ffff2020");
    playhead.setEnabled(true);
    // With one node there is no span to travel along, so any position has to land on the node
    // itself.
    playhead.setPosition(0.7f);
    const auto node = f.pixelOf(0).roundToInt();
    EXPECT_TRUE(near(paintToImage(f.view).getPixelAt(node.x, node.y), juce::Colour(0xFFFF2020), 8));
    // Empties the view's copy directly, leaving the model alone; the playhead stays enabled but
    // has no path to sit on.
    f.view.getNodes().clear();
    const auto image = paintToImage(f.view);
    EXPECT_EQ(countNear(image, image.getBounds(), juce::Colour(0xFFFF2020), 30), 0);
}

TEST(TrajectoryComponent, TheWaveformIsDrawnAlongThePathOnlyWhileTheToggleIsOn) {
    test::TopViewFixture f;
    f.gesture.getTrajectoryValue().set(threeNodes());
    TrajectoryWaveformAdapter waveform(f.view);
    waveform.setWaveformData(std::vector<float>(64, 1.0f));
    const auto frame = f.view.getFootprintFrame();
    // The wave's reach is 12 % of the shorter side of the footprint. The band sampled below runs
    // from 0.7 to 0.3 of that above the path, and starts and ends 10 px inside the outer nodes to
    // stay clear of their drawing.
    const float amplitude = std::min(frame.getWidth(), frame.getHeight()) * 0.12f;
    const auto a = f.pixelOf(0);
    const auto b = f.pixelOf(2);
    // Beside the path, half the amplitude away.
    const juce::Rectangle<int> band(
        juce::roundToInt(a.x + 10.0f), juce::roundToInt(a.y - amplitude * 0.7f),
        juce::roundToInt(b.x - a.x - 20.0f), juce::roundToInt(amplitude * 0.4f));
    const juce::Colour cyan(style::waveformCyan);
    const auto withWave = countNear(paintToImage(f.view), band, cyan, 60);
    EXPECT_GT(withWave, 10);
    // The toggle starts on, so this first click turns the wave off; the click is posted and needs
    // the message loop.
    f.view.getWaveformToggle().triggerClick();
    test::runMessages(20);
    EXPECT_FALSE(f.view.getWaveformToggle().getToggleState());
    EXPECT_EQ(countNear(paintToImage(f.view), band, cyan, 60), 0);
    // The data is emptied while the toggle is off, and the next click turns it on again, so the
    // missing wave can only be due to the missing data.
    waveform.setWaveformData({});
    f.view.getWaveformToggle().triggerClick();
    test::runMessages(20);
    EXPECT_EQ(countNear(paintToImage(f.view), band, cyan, 60), 0) << "no data, nothing drawn";
}

TEST(TrajectoryComponent, ButtonsSitTopRightAndFootprintChangesAreAnnounced) {
    test::TopViewFixture f;
    // In the 300 px view this button ends at 272 + 22 = 294, 6 px from the right edge; the toggle
    // ends at 268, leaving 4 px between the two.
    EXPECT_EQ(f.view.getClearButton().getBounds(), juce::Rectangle<int>(272, 6, 22, 18));
    EXPECT_EQ(f.view.getWaveformToggle().getBounds(), juce::Rectangle<int>(246, 6, 22, 18));
    int announced = 0;
    // Set after the fixture is built, so only the change of width below is counted.
    f.view.onFootprintChanged = [&announced] { ++announced; };
    const auto square = f.view.getFootprintFrame();
    f.roomModel.room.getWidthValue().set(20.0f);
    EXPECT_EQ(announced, 1);
    // The width of the frame may shrink by no more than half a pixel, so the wider room has to
    // show as less height.
    EXPECT_GT(f.view.getFootprintFrame().getWidth(), square.getWidth() - 0.5f);
    EXPECT_LT(f.view.getFootprintFrame().getHeight(), square.getHeight())
        << "a room twice as wide is flatter in the view";
}

} // namespace
} // namespace tk::qel
