// The side view: its own node copy, drags, shift-removal, the frame width it
// shares with the top view, and what its adapters hand the trajectory
// presenter.
#include <gtest/gtest.h>

#include <vector>

#include "core/factory/IGestureEditorFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/values/IPresenter.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationEditableAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationViewAdapter.h"
#include "support/RecordingValueListener.h"
#include "support/core/PresenterTestRoom.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

using uicore::test::near;
using uicore::test::paintToImage;
using uicore::testing::SyntheticMouse;

// Tests the side view alone for its geometry, and otherwise joined to a real gesture by the
// trajectory presenter. ElevationFixture sends fourNodes() through the gesture into the view; the
// mouse then edits the view's own nodes, and model() shows what has come back to the gesture. An
// edit comes back on release, at once on a shift press, or when editing is disabled in mid-drag.
// Tests aim the mouse through pixelOf(), which asks the view where a node currently is.
core::TrajectoryNode node(float x, float y, float z) {
    return {{x, y, z}, {x, 0.0f, z}, {x, 0.0f, z}, false, false};
}

// Four nodes, handles a third of the way to their neighbours as the editor
// keeps them.
std::vector<core::TrajectoryNode> fourNodes() {
    // node() puts both handles on the node's own x and z at height 0, with both flags false. A
    // handle the editor has recomputed is therefore easy to tell from an untouched one, whose x
    // still equals its node's.
    std::vector<core::TrajectoryNode> nodes{node(-0.6f, 0.0f, 0.0f), node(-0.2f, 0.5f, 0.3f),
                                            node(0.2f, -0.5f, 0.6f), node(0.6f, 0.0f, 0.0f)};
    return nodes;
}

struct ElevationFixture {
    ElevationFixture() {
        view.setSize(300, 140);
        presenter = core::gestureEditorFactory().createGestureTrajectoryPresenter(
            std::make_unique<ElevationViewAdapter>(view), gesture.getTrajectoryValue(),
            gesture.getMotionValue(), gesture.getStereoWidthValue());
        // Set after the presenter exists, so the nodes reach the view by the same path as any
        // later change of the gesture.
        gesture.getTrajectoryValue().set(fourNodes());
    }
    std::vector<core::TrajectoryNode> model() const { return gesture.getTrajectoryValue().get(); }
    juce::Point<float> pixelOf(std::size_t i) const { return view.nodePixel(view.getNodes()[i]); }

    // Order matters here: gesture refers into roomModel, and presenter, declared last, is
    // destroyed first, while the view and the gesture's values it works on still exist.
    test::PresenterTestRoom roomModel;
    core::Gesture& gesture = roomModel.add("Side", 60);
    ElevationComponent view;
    std::unique_ptr<core::IPresenter> presenter;
};

TEST(ElevationComponent, GeometryFollowsTheFrameWidthAndTheHeight) {
    ElevationComponent view;
    view.setSize(300, 140);
    // Sits at x 0.5; the last field, 1.0, is its height, the top of the range.
    const ElevationComponent::Node n{0.5f, 0.0f, 0, 0, 0, 0, false, false, 1.0f};
    struct Case {
        float frameWidth;
        int height;
        juce::Point<float> pixel;
    };
    // x is 150 plus 0.5 times half the axis: 150 + 75 = 225 on the whole width, 150 + 50 = 200 on
    // a 200 px axis. y is 70 - 64.5 = 5.5 at height 140. At height 11 the half-range is 0 and the
    // centre line itself lies at 5.5, so the equal numbers have different causes.
    const std::vector<Case> cases{
        {0.0f, 140, {225.0f, 5.5f}},   // no frame yet: the whole width
        {200.0f, 140, {200.0f, 5.5f}}, // centred 200 px axis
        {400.0f, 140, {225.0f, 5.5f}}, // wider than the view: the whole width
        {200.0f, 11, {200.0f, 5.5f}},  // Hh = 0: on the centre line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameWidth);
        view.setFrameWidth(c.frameWidth);
        view.setSize(300, c.height);
        EXPECT_EQ(view.nodePixel(n), c.pixel);
    }
}

TEST(ElevationComponent, DraggingANodeSetsHeightAndXAndCommitsOnceOnRelease) {
    ElevationFixture f;
    SyntheticMouse mouse(f.view);
    const auto p = f.pixelOf(1);
    // Three pixels off centre still grabs the node. The drag then puts the node at the mouse
    // itself, without keeping that offset, as the exact 0.1 and 0.75 below show.
    mouse.press(p.x + 3.0f, p.y + 3.0f);
    EXPECT_EQ(f.view.getDraggedIndex(), 1);
    // Hh = (140 - 11) / 2 = 64.5, centre y 70; x half-width 150.
    mouse.drag(150.0f + 0.1f * 150.0f, 70.0f - 0.75f * 64.5f);
    EXPECT_EQ(f.model(), fourNodes()) << "nothing is written during the drag";
    // Let go somewhere other than the last drag point: the node stays where the last drag put it,
    // and the release position is ignored.
    mouse.release(150.0f, 0.0f);
    const auto written = f.model();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_NEAR(written[1].position.x, 0.1f, 1e-5f);
    EXPECT_NEAR(written[1].position.y, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(written[1].position.z, 0.3f) << "z stays";
    // Uncustomised handles follow at a third towards the neighbours, height 0.
    EXPECT_NEAR(written[1].handleIn.x, 0.1f + (-0.6f - 0.1f) / 3.0f, 1e-5f);
    EXPECT_NEAR(written[1].handleOut.x, 0.1f + (0.2f - 0.1f) / 3.0f, 1e-5f);
    // The neighbour's facing handle moves as well: node 0 now looks towards x 0.1, so its handle
    // is at -0.6 + 0.7 / 3, about -0.367.
    EXPECT_NEAR(written[0].handleOut.x, -0.6f + (0.1f + 0.6f) / 3.0f, 1e-5f);
    for (const auto& n : written) {
        EXPECT_EQ(n.handleIn.y, 0.0f);
        EXPECT_EQ(n.handleOut.y, 0.0f);
    }
}

TEST(ElevationComponent, PressesOutsideEveryNodeAndClicksWithoutMovementReportNothing) {
    ElevationFixture f;
    test::RecordingValueListener<std::vector<core::TrajectoryNode>> writes;
    f.gesture.getTrajectoryValue().addListener(&writes);
    SyntheticMouse mouse(f.view);
    // Empty space: unlike the top view, this one adds no node there, and the drag that follows has
    // nothing to move.
    mouse.press(290.0f, 130.0f);
    mouse.drag(200.0f, 20.0f);
    mouse.release(200.0f, 20.0f);
    const auto p = f.pixelOf(2);
    mouse.press(p.x, p.y);
    mouse.release(p.x, p.y);
    EXPECT_TRUE(writes.values.empty());
    EXPECT_EQ(f.view.getNodes().size(), 4u);
    // The recorder is declared after the fixture and so is destroyed before it; it must leave the
    // list while it still exists.
    f.gesture.getTrajectoryValue().removeListener(&writes);
}

TEST(ElevationComponent, ShiftClickRemovesANodeAndStraightensAnInteriorJoin) {
    struct Case {
        std::size_t removed;
        bool straightened;
    };
    // One interior node and both ends. Removing an end creates no new pair of neighbours, so no
    // handle has to move.
    for (const auto& c : std::vector<Case>{{1, true}, {0, false}, {3, false}}) {
        SCOPED_TRACE(c.removed);
        ElevationFixture f;
        SyntheticMouse mouse(f.view);
        const auto p = f.pixelOf(c.removed);
        mouse.press(p.x, p.y, juce::ModifierKeys::shiftModifier);
        const auto written = f.model();
        ASSERT_EQ(written.size(), 3u) << "reported at once, before the release";
        mouse.release(p.x, p.y);
        if (c.straightened) {
            // Nodes 0 and 2 of the old list are now neighbours.
            EXPECT_NEAR(written[0].handleOut.x, -0.6f + 0.8f / 3.0f, 1e-5f);
            // The new neighbours are 0.8 apart in x and 0.6 in z. A third of that from node 0 is x
            // -0.333, z 0.2; two thirds is x -0.067 for the other handle.
            EXPECT_NEAR(written[0].handleOut.z, 0.6f / 3.0f, 1e-5f);
            EXPECT_NEAR(written[1].handleIn.x, -0.6f + 0.8f * 2.0f / 3.0f, 1e-5f);
        } else {
            for (const auto& n : written)
                EXPECT_EQ(n.handleIn.x, n.position.x) << "handles untouched";
        }
    }
}

TEST(ElevationComponent, TwoNodesOnOnePixelPickTheLowerIndex) {
    ElevationFixture f;
    // The two differ in z alone, which this view does not show, so both land on pixel (150, 70).
    f.gesture.getTrajectoryValue().set({node(0.0f, 0.0f, 0.0f), node(0.0f, 0.0f, 0.5f)});
    SyntheticMouse mouse(f.view);
    const auto p = f.pixelOf(0);
    mouse.press(p.x, p.y);
    EXPECT_EQ(f.view.getDraggedIndex(), 0);
    mouse.release(p.x, p.y);
}

TEST(ElevationComponent, DisablingDuringADragCommitsItAndRefusesFurtherEdits) {
    ElevationFixture f;
    ElevationEditableAdapter editable(f.view);
    SyntheticMouse mouse(f.view);
    const auto p = f.pixelOf(1);
    mouse.press(p.x, p.y);
    mouse.drag(p.x, p.y - 20.0f);
    // Ends the drag as a release would: 20 px up is 20 / 64.5, about 0.31, added to the height of
    // node 1.
    editable.setEnabled(false);
    EXPECT_EQ(f.view.getDraggedIndex(), -1);
    const auto committed = f.model();
    EXPECT_NE(committed, fourNodes());
    // The button is still down as far as the mouse knows; with no dragged index left, the rest of
    // the movement must change nothing.
    mouse.drag(p.x, p.y + 40.0f);
    mouse.release(p.x, p.y + 40.0f);
    const auto q = f.pixelOf(2);
    mouse.press(q.x, q.y, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ(f.model(), committed);
}

TEST(ElevationComponent, NodesAndThePlayheadArePaintedAtTheirPixels) {
    ElevationFixture f;
    auto image = paintToImage(f.view);
    for (std::size_t i = 0; i < 4; ++i) {
        // Pixel centres can be fractional, such as y 37.75 for node 1, so they are rounded to 38
        // before the image is read.
        const auto c = f.pixelOf(i).roundToInt();
        EXPECT_TRUE(near(image.getPixelAt(c.x, c.y), juce::Colour(style::insetWell), 8)) << i;
    }
    ElevationPlayheadAdapter playhead(f.view);
    playhead.setEnabled(true);
    // Position 0 is the start of the path, where node 0 sits. Finding the playhead's colour there
    // also shows that it is painted over the node.
    playhead.setPosition(0.0f);
    image = paintToImage(f.view);
    const auto first = f.pixelOf(0).roundToInt();
    EXPECT_TRUE(near(image.getPixelAt(first.x, first.y), juce::Colour(style::accentBright), 8));
}

} // namespace
} // namespace tk::qel
