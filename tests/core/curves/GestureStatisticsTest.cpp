/*
 * Checks what computeGestureStatistics derives from a rasterised path, a motion curve and a
 * duration: path length, average and peak speed, ascent, descent and centroid. Paths are built by
 * straightPath in normalised coordinates and go through statisticsOf, which fixes the room size,
 * so the results come out in metres and metres per second. A motion node pairs a time with a
 * position along the path, both as fractions of the whole. The expected numbers are worked out by
 * hand from the room's half dimensions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/curves/Curves.h"
#include "core/curves/GestureStatistics.h"

namespace tk::qel::core {
namespace {

// A path straight through the points (handles on the nodes).
TrajectoryRaster straightPath(const std::vector<TrajectoryPoint>& points) {
    std::vector<TrajectoryNode> nodes;
    // Both handles carry height 0 whatever the node's height, and the tests below still expect the
    // node heights to be reached, so the heights along the path come from the nodes.
    for (const TrajectoryPoint& p : points)
        nodes.push_back({p, {p.x, 0.0f, p.z}, {p.x, 0.0f, p.z}, false, false});
    return rasterize(nodes);
}

// 10 m along x in a 20 × 4 × 10 m room: x from -5 to 5 m at ear level.
const TrajectoryRaster tenMetres = straightPath({{-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}});
// Half of each dimension is the scale of its axis: one normalised unit is 10 m in x, 2 m in y and
// 5 m in z.
constexpr float roomWidth = 20.0f;
constexpr float roomHeight = 4.0f;
constexpr float roomDepth = 10.0f;

GestureStatistics statisticsOf(const TrajectoryRaster& raster,
                               const std::vector<MotionNode>& motion, float duration) {
    return computeGestureStatistics(raster, motion, duration, roomWidth, roomHeight, roomDepth);
}

void expectNear(const TrajectoryPoint& actual, const TrajectoryPoint& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(GestureStatistics, AnEmptyTrajectoryGivesZeros) {
    const GestureStatistics s = statisticsOf({}, makeInitialMotion(), 5.0f);
    EXPECT_EQ(s.pathLength, 0.0f);
    EXPECT_EQ(s.averageSpeed, 0.0f);
    EXPECT_EQ(s.centroid, (TrajectoryPoint{}));
}

TEST(GestureStatistics, AOneNodeTrajectoryHasOnlyItsPositionAsCentroid) {
    const GestureStatistics s =
        statisticsOf(straightPath({{0.5f, 0.25f, -0.5f}}), makeInitialMotion(), 5.0f);
    EXPECT_EQ(s.pathLength, 0.0f);
    EXPECT_EQ(s.ascent, 0.0f);
    EXPECT_EQ(s.descent, 0.0f);
    EXPECT_EQ(s.averageSpeed, 0.0f);
    EXPECT_EQ(s.peakSpeed, 0.0f);
    // 0.5 × 10 = 5, 0.25 × 2 = 0.5 and -0.5 × 5 = -2.5; these values are exact in binary, so no
    // tolerance is needed.
    EXPECT_EQ(s.centroid, (TrajectoryPoint{5.0f, 0.5f, -2.5f}));
}

TEST(GestureStatistics, APathThatOnlyChangesHeightHasNothingButACentroid) {
    const GestureStatistics s = statisticsOf(straightPath({{0.2f, 0.0f, 0.1f}, {0.2f, 0.8f, 0.1f}}),
                                             makeInitialMotion(), 5.0f);
    // Length is measured in the horizontal plane, so a vertical path has none, and without length
    // the motion cannot advance. The centroid therefore stays at the first node's height of 0
    // instead of half-way up.
    EXPECT_EQ(s.pathLength, 0.0f);
    EXPECT_EQ(s.ascent, 0.0f);
    EXPECT_EQ(s.descent, 0.0f);
    EXPECT_EQ(s.peakSpeed, 0.0f);
    EXPECT_EQ(s.centroid, (TrajectoryPoint{2.0f, 0.0f, 0.5f}));
}

TEST(GestureStatistics, ConstantSpeedOverTenMetresInFiveSecondsIsTwoMetresPerSecond) {
    // An empty curve and a single node both act like the initial motion, and positions outside 0
    // to 1 are clamped. Unclamped, -0.5 to 1.5 would cover 20 m and give 4 m/s.
    for (const std::vector<MotionNode>& motion :
         {makeInitialMotion(), std::vector<MotionNode>{}, std::vector<MotionNode>{{0.3f, 0.9f}},
          std::vector<MotionNode>{{0.0f, -0.5f}, {1.0f, 1.5f}}}) {
        const GestureStatistics s = statisticsOf(tenMetres, motion, 5.0f);
        EXPECT_NEAR(s.pathLength, 10.0f, 1e-4f);
        EXPECT_NEAR(s.averageSpeed, 2.0f, 1e-5f);
        EXPECT_EQ(s.peakSpeed, s.averageSpeed);
        expectNear(s.centroid, {0.0f, 0.0f, 0.0f});
    }
}

TEST(GestureStatistics, GoingThereAndBackTravelsTwiceThePathAndClimbsAsMuchAsItDrops) {
    // Heights 0 m, 1 m, 0.4 m: the path climbs 1 m and drops 0.6 m.
    const TrajectoryRaster raster =
        straightPath({{-0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.5f, 0.2f, 0.0f}});
    const GestureStatistics s =
        statisticsOf(raster, {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}, 4.0f);
    EXPECT_NEAR(s.pathLength, 10.0f, 1e-4f);
    // There and back is 2 × 10 m in 4 s, so 5 m/s, while pathLength still counts the path once.
    EXPECT_NEAR(s.averageSpeed, 2.0f * s.pathLength / 4.0f, 1e-5f);
    EXPECT_EQ(s.peakSpeed, s.averageSpeed);
    EXPECT_EQ(s.ascent, s.descent);
    // 1 m up on the way there plus 0.6 m up on the way back.
    EXPECT_NEAR(s.ascent, 1.6f, 1e-5f);

    // One way only: the climb and the drop of the path itself.
    const GestureStatistics there = statisticsOf(raster, makeInitialMotion(), 4.0f);
    EXPECT_NEAR(there.ascent, 1.0f, 1e-5f);
    EXPECT_NEAR(there.descent, 0.6f, 1e-5f);
    // Backwards, the path's climb is a descent.
    const GestureStatistics back = statisticsOf(raster, {{0.0f, 1.0f}, {1.0f, 0.0f}}, 4.0f);
    EXPECT_EQ(back.ascent, there.descent);
    EXPECT_EQ(back.descent, there.ascent);
}

TEST(GestureStatistics, TheFastestSegmentSetsThePeakSpeed) {
    const GestureStatistics s =
        statisticsOf(tenMetres, {{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}}, 2.0f);
    // All 10 m are covered in 2 s. The first half of the time runs from -5 to 3 m, the second from
    // 3 to 5 m.
    EXPECT_NEAR(s.averageSpeed, 5.0f, 1e-5f);
    EXPECT_NEAR(s.peakSpeed, 8.0f, 1e-4f); // 8 m in 0.5 of 2 s
    // Time-weighted: half the time around x = -1 m, half around x = 4 m.
    expectNear(s.centroid, {1.5f, 0.0f, 0.0f});
}

TEST(GestureStatistics, ANodeBeforeItsPredecessorInTimeBecomesAJumpWithoutSpeed) {
    // Cleaned to (0, 0), (0.6, 0.5), (0.6, 1), (1, 1).
    const GestureStatistics s =
        statisticsOf(tenMetres, {{0.0f, 0.0f}, {0.6f, 0.5f}, {0.4f, 1.0f}, {1.0f, 1.0f}}, 5.0f);
    // The jump covers 5 m in no time, so a speed for it would divide by zero. The peak comes from
    // the first segment: 5 m in 0.6 × 5 = 3 s.
    EXPECT_NEAR(s.averageSpeed, 2.0f, 1e-5f);            // the jump counts as distance
    EXPECT_NEAR(s.peakSpeed, 5.0f / 0.6f / 5.0f, 1e-5f); // but not as a speed
    // 0.6 of the time around x = -2.5 m, 0.4 resting at x = 5 m.
    expectNear(s.centroid, {0.5f, 0.0f, 0.0f});
}

TEST(GestureStatistics, AMotionCurveIsExtendedFlatToTheStartAndTheEnd) {
    // Cleaned to (0, 0.3), (0.2, 0.3), (0.8, 0.6), (1, 0.6): 3 m in 0.6 s.
    const GestureStatistics s = statisticsOf(tenMetres, {{0.2f, 0.3f}, {0.8f, 0.6f}}, 1.0f);
    // The resting ends count as time in the average, 3 m in 1 s, but not in the peak, 3 m in 0.6
    // s.
    EXPECT_NEAR(s.averageSpeed, 3.0f, 1e-5f);
    EXPECT_NEAR(s.peakSpeed, 5.0f, 1e-4f);
    // 0.2 at -2 m, 0.6 around -0.5 m, 0.2 at 1 m.
    expectNear(s.centroid, {-0.5f, 0.0f, 0.0f});
}

TEST(GestureStatistics, WithoutADurationTheSpeedsAreZeroAndTheRestIsComputed) {
    const TrajectoryRaster raster =
        straightPath({{-0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.5f, 0.2f, 0.0f}});
    // Only the speeds divide by the duration; the centroid is weighted by fractions of the time
    // and needs no seconds.
    for (float duration : {0.0f, -1.0f}) {
        const GestureStatistics s = statisticsOf(raster, makeInitialMotion(), duration);
        EXPECT_EQ(s.averageSpeed, 0.0f);
        EXPECT_EQ(s.peakSpeed, 0.0f);
        EXPECT_NEAR(s.pathLength, 10.0f, 1e-4f);
        EXPECT_NEAR(s.ascent, 1.0f, 1e-5f);
        EXPECT_NEAR(s.descent, 0.6f, 1e-5f);
        EXPECT_NE(s.centroid, (TrajectoryPoint{}));
    }
}

} // namespace
} // namespace tk::qel::core
