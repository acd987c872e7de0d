/*
 * Checks which node or handle lies under a mouse position. Nodes are given in normalised room
 * coordinates and mouse points in pixels, and the viewport shared with the tester converts between
 * the two. Each answer is an optional, empty when nothing is within reach, so the tests place
 * points just on and just past the limit and then let candidates compete.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/curves/INormalizedViewport.h"
#include "core/curves/ITrajectoryHitTester.h"
#include "core/factory/IModelFactory.h"

namespace tk::qel::core {
namespace {

// A 2 × 2 m room in a 212 × 212 view with a 6 px margin: the frame is
// (6, 6, 200, 200), the centre (106, 106), one normalised unit 100 px.
class TrajectoryHitTesterTest : public ::testing::Test {
protected:
    // The bounds are set after the tester was built on the viewport, so the tester has to pick
    // them up through that viewport.
    TrajectoryHitTesterTest() { viewport->setBounds(212.0f, 212.0f); }

    // A handle passed as {} lies at the room's centre, pixel (106, 106). That does no harm in
    // tests that ask only for nodes or for another node's handles.
    static TrajectoryNode node(TrajectoryPoint position, TrajectoryPoint in, TrajectoryPoint out) {
        return {position, in, out, false, false};
    }

    float width = 2.0f;
    float depth = 2.0f;
    // The declaration order matters: width and depth are initialised before the viewport reads
    // them, and the viewport before the tester refers to it. Destruction runs in reverse, so the
    // tester goes first.
    std::unique_ptr<INormalizedViewport> viewport =
        modelFactory().createFootprintViewport(width, depth, 6.0f);
    std::unique_ptr<ITrajectoryHitTester> tester =
        modelFactory().createTrajectoryHitTester(*viewport);
};

TEST_F(TrajectoryHitTesterTest, ANodeIsHitUpToExactlyNinePixelsAway) {
    const std::vector<TrajectoryNode> nodes{node({0.0f, 0.4f, 0.0f}, {}, {})};
    struct Case {
        Point2D point;
        bool hit;
    };
    // 115 and 97 are 106 plus and minus 9, so the limit itself counts as a hit. The node's height
    // of 0.4 does not shift it in the view.
    for (const Case& c : {Case{{106.0f, 106.0f}, true}, Case{{115.0f, 106.0f}, true},
                          Case{{106.0f, 97.0f}, true}, Case{{97.0f, 106.0f}, true},
                          Case{{115.001f, 106.0f}, false}, Case{{106.0f, 115.01f}, false}})
        EXPECT_EQ(tester->nodeAt(nodes, c.point),
                  c.hit ? std::optional<std::size_t>(0) : std::nullopt)
            << c.point.x << ", " << c.point.y;
}

TEST_F(TrajectoryHitTesterTest, OfTwoNodesUnderTheMouseTheLaterOneIsPicked) {
    const std::vector<TrajectoryNode> nodes{node({-0.5f, 0.0f, 0.0f}, {}, {}),
                                            node({0.0f, 0.0f, 0.0f}, {}, {}),
                                            node({0.04f, 0.0f, 0.0f}, {}, {})};
    // The nodes lie at x 56, 106 and 110. Pixel 108 is 2 px from both of the last two, so the
    // order in the list decides.
    EXPECT_EQ(tester->nodeAt(nodes, {108.0f, 106.0f}), std::optional<std::size_t>(2));
    // Pixel 100 is 6 px from node 1 but 10 px from node 2, out of reach, so the later node does
    // not win here.
    EXPECT_EQ(tester->nodeAt(nodes, {100.0f, 106.0f}), std::optional<std::size_t>(1));
    EXPECT_EQ(tester->nodeAt(nodes, {56.0f, 106.0f}), std::optional<std::size_t>(0));
    EXPECT_EQ(tester->nodeAt(nodes, {80.0f, 106.0f}), std::nullopt);
}

TEST_F(TrajectoryHitTesterTest, AHandleIsHitUpToExactlyEightPixelsAway) {
    // The middle node's out handle at (156, 106), its in handle at (56, 106).
    const std::vector<TrajectoryNode> nodes{
        node({-1.0f, 0.0f, 0.0f}, {}, {}),
        node({0.0f, 0.0f, 0.0f}, {-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}),
        node({1.0f, 0.0f, 0.0f}, {}, {})};
    // The reach is one pixel less than for nodes: 156 + 8 = 164 still hits, and so does 56 - 8 =
    // 48 on the other side.
    EXPECT_EQ(tester->handleAt(nodes, 1, {164.0f, 106.0f}), HandleSide::Out);
    EXPECT_EQ(tester->handleAt(nodes, 1, {156.0f, 98.0f}), HandleSide::Out);
    EXPECT_EQ(tester->handleAt(nodes, 1, {164.01f, 106.0f}), std::nullopt);
    EXPECT_EQ(tester->handleAt(nodes, 1, {48.0f, 106.0f}), HandleSide::In);
    EXPECT_EQ(tester->handleAt(nodes, 1, {47.99f, 106.0f}), std::nullopt);
}

TEST_F(TrajectoryHitTesterTest, TheOutHandleWinsOverTheInHandle) {
    const TrajectoryPoint shared{0.2f, 0.0f, 0.2f};
    // This lies at pixel x 131, 5 px to the right of the other handle at 126. The mouse is exactly
    // on the in handle, yet 5 px is within 8, so the out handle is picked.
    const TrajectoryPoint near{0.25f, 0.0f, 0.2f};
    const std::vector<TrajectoryNode> nodes{node({-1.0f, 0.0f, 0.0f}, {}, {}),
                                            node({0.0f, 0.0f, 0.0f}, shared, near),
                                            node({1.0f, 0.0f, 0.0f}, {}, {})};
    // Nearer to the in handle, but within reach of both.
    EXPECT_EQ(tester->handleAt(nodes, 1, viewport->toPixel(shared)), HandleSide::Out);
}

TEST_F(TrajectoryHitTesterTest, OnlyHandlesTheNodeHasCanBeHit) {
    // Both handles of every node lie at (156, 106).
    const TrajectoryPoint h{0.5f, 0.0f, 0.0f};
    const std::vector<TrajectoryNode> nodes{node({-1.0f, 0.0f, 0.0f}, h, h),
                                            node({1.0f, 0.0f, 0.0f}, h, h)};
    // Both handles lie under the mouse, so the answer depends on the node's place in the list: the
    // first has only an out handle, the last only an in handle.
    EXPECT_EQ(tester->handleAt(nodes, 0, {156.0f, 106.0f}), HandleSide::Out);
    EXPECT_EQ(tester->handleAt(nodes, 1, {156.0f, 106.0f}), HandleSide::In);
    const std::vector<TrajectoryNode> single{node({-1.0f, 0.0f, 0.0f}, h, h)};
    EXPECT_EQ(tester->handleAt(single, 0, {156.0f, 106.0f}), std::nullopt);
    // Index 2 is one past the end and gives no value.
    EXPECT_EQ(tester->handleAt(nodes, 2, {156.0f, 106.0f}), std::nullopt);
}

} // namespace
} // namespace tk::qel::core
