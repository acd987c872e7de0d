/*
 * Pins the content of the built-in sample gestures: names, sound files, keys, paths, and motion
 * and width curves. Each test calls makeSampleGestures for itself and picks gestures by index, so
 * the other tests rely on the order in the first test's table, from Bee at 0 to Ocean Waves at 4.
 * The Bee's path is checked against literal values, while the other paths are rebuilt through
 * TrajectoryEditor and compared whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/curves/Curves.h"
#include "core/curves/TrajectoryEditor.h"
#include "core/storage/SampleGestures.h"

namespace tk::qel::core {
namespace {

TEST(SampleGestures, AreFiveGesturesOnKeys60To64WithTheirNamesAndSounds) {
    struct Expected {
        std::string name;
        std::string fileName;
        int key;
        std::size_t nodes;
    };
    const std::vector<Expected> expected{
        {"Bee", "bee.wav", 60, 5},
        {"Helicopter", "helicopter.wav", 61, 4},
        {"Bouncing Ball", "bouncing-ball.wav", 62, 12},
        {"Wind Chimes", "wind-chimes.wav", 63, 3},
        {"Ocean Waves", "ocean-waves.wav", 64, 4},
    };
    const auto gestures = makeSampleGestures();
    // A wrong count must end the test here, because the loop below indexes gestures by the table's
    // size and could read past the end.
    ASSERT_EQ(gestures.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gestures[i].name, expected[i].name);
        EXPECT_EQ(gestures[i].fileName, expected[i].fileName);
        EXPECT_EQ(gestures[i].key, expected[i].key);
        EXPECT_EQ(gestures[i].trajectory.size(), expected[i].nodes) << expected[i].name;
    }
}

TEST(SampleGestures, TheBeeCirclesTheListenerWithEveryHandleCustomised) {
    const auto bee = makeSampleGestures()[0].trajectory;
    ASSERT_EQ(bee.size(), 5u);
    EXPECT_EQ(bee.front().position, (TrajectoryPoint{0.0f, 0.0f, -0.55f}));
    EXPECT_EQ(bee.back().position, bee.front().position);
    // Handles are absolute positions, not offsets: both keep the node's x of 0.55 and sit 0.3038
    // either side of it in z, along the circle's tangent.
    EXPECT_EQ(
        bee[1],
        (TrajectoryNode{
            {0.55f, 0.35f, 0.0f}, {0.55f, 0.0f, -0.3038f}, {0.55f, 0.0f, 0.3038f}, true, true}));
    EXPECT_EQ(bee[3].position, (TrajectoryPoint{-0.55f, -0.2f, 0.0f}));
    EXPECT_EQ(bee[4].handleOut, (TrajectoryPoint{0.0f, 0.0f, -0.55f}));
    for (const TrajectoryNode& node : bee) {
        EXPECT_TRUE(node.handleInCustomised);
        EXPECT_TRUE(node.handleOutCustomised);
        // The radius covers x and z only, so the node at height 0.35 still counts as 0.55 from the
        // centre.
        EXPECT_FLOAT_EQ(std::hypot(node.position.x, node.position.z), 0.55f);
        EXPECT_EQ(node.handleIn.y, 0.0f);
        EXPECT_EQ(node.handleOut.y, 0.0f);
    }
}

TEST(SampleGestures, TheOtherPathsCarryTheHandlesThatAppendingTheirPointsGives) {
    const TrajectoryEditor editor;
    const auto gestures = makeSampleGestures();
    // Starts at 1 to leave out the Bee, whose handles are all customised.
    for (std::size_t g = 1; g < gestures.size(); ++g) {
        const auto& path = gestures[g].trajectory;
        std::vector<TrajectoryNode> appended;
        for (const TrajectoryNode& node : path)
            editor.appendNode(appended, node.position);
        EXPECT_EQ(path, appended) << gestures[g].name;
        // Checked separately, since the comparison above would also hold if appendNode itself
        // marked handles as customised.
        for (const TrajectoryNode& node : path)
            EXPECT_FALSE(node.handleInCustomised || node.handleOutCustomised) << gestures[g].name;
    }
    EXPECT_EQ(gestures[1].trajectory.front().position, (TrajectoryPoint{-0.92f, 0.72f, 0.88f}));
    EXPECT_EQ(gestures[2].trajectory.back().position, (TrajectoryPoint{0.9f, -0.85f, -0.5f}));
    EXPECT_EQ(gestures[2].trajectory[5].position, (TrajectoryPoint{-0.283f, -0.3f, 0.157f}));
    EXPECT_EQ(gestures[3].trajectory[1].position, (TrajectoryPoint{0.6f, 0.62f, -0.35f}));
    EXPECT_EQ(gestures[4].trajectory.back().position, (TrajectoryPoint{0.9f, -0.55f, -0.35f}));
}

TEST(SampleGestures, CurvesMarkedInitialEqualTheInitialCurves) {
    const auto gestures = makeSampleGestures();
    // The expected side is computed, not written out, so changing the initial curve without the
    // sample, or the reverse, fails here.
    EXPECT_EQ(gestures[2].motion, makeInitialMotion());
    for (std::size_t g : {0u, 1u, 2u})
        EXPECT_EQ(gestures[g].stereoWidth, makeInitialStereoWidth()) << gestures[g].name;
    EXPECT_EQ(gestures[0].motion,
              (std::vector<MotionNode>{
                  {0.0f, 0.0f}, {0.22f, 0.3f}, {0.5f, 0.45f}, {0.72f, 0.55f}, {1.0f, 1.0f}}));
    EXPECT_EQ(
        gestures[3].stereoWidth,
        (std::vector<WidthNode>{{0.0f, 20.0f}, {0.35f, 150.0f}, {0.7f, 90.0f}, {1.0f, 140.0f}}));
    EXPECT_EQ(gestures[4].motion,
              (std::vector<MotionNode>{
                  {0.0f, 0.15f}, {0.3f, 0.85f}, {0.55f, 0.2f}, {0.8f, 0.9f}, {1.0f, 0.4f}}));
}

TEST(SampleGestures, EveryCurveRunsFromTimeZeroToOneInAscendingOrder) {
    for (const SampleGesture& g : makeSampleGestures()) {
        // Generic because the two curves hold different node types. A failed ASSERT_GE leaves only
        // this lambda, so the gesture's other curve is still checked.
        const auto checkTimes = [&](const auto& nodes) {
            ASSERT_GE(nodes.size(), 2u) << g.name;
            EXPECT_EQ(nodes.front().time, 0.0f) << g.name;
            EXPECT_EQ(nodes.back().time, 1.0f) << g.name;
            for (std::size_t i = 1; i < nodes.size(); ++i)
                EXPECT_LT(nodes[i - 1].time, nodes[i].time) << g.name;
        };
        checkTimes(g.motion);
        checkTimes(g.stereoWidth);
    }
}

} // namespace
} // namespace tk::qel::core
