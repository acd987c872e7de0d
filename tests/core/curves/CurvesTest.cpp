/*
 * Pins down the curve functions with hand-computed values and, for the waveform mapping, with a
 * slow reference written here. Trajectory tests rasterise nodes into points with running
 * ground-plane lengths, then sample that raster by fraction of its length. Motion and width tests
 * sample piecewise linear curves over time. The mapping tests combine the two ideas: a sample's
 * time goes through the motion curve to a path position, whose nearest index receives the sample's
 * magnitude. Random inputs use fixed seeds so that a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "core/curves/Curves.h"

namespace tk::qel::core {
namespace {

// Puts both handles on the node itself, so a span between two such nodes is a straight line in the
// ground plane.
TrajectoryNode nodeAt(TrajectoryPoint p) {
    return {p, p, p, false, false};
}

TEST(Curves, TheInitialCurvesAreOneNodeAheadTheDiagonalAndNoSpread) {
    const auto trajectory = makeInitialTrajectory();
    ASSERT_EQ(trajectory.size(), 1u);
    const TrajectoryPoint ahead{0.0f, 0.0f, -0.5f};
    EXPECT_EQ(trajectory[0], (TrajectoryNode{ahead, ahead, ahead, false, false}));
    EXPECT_EQ(makeInitialMotion(), (std::vector<MotionNode>{{0.0f, 0.0f}, {1.0f, 1.0f}}));
    EXPECT_EQ(makeInitialStereoWidth(), (std::vector<WidthNode>{{0.0f, 0.0f}, {1.0f, 0.0f}}));
}

TEST(Curves, AnEmptyTrajectoryRasterisesToNothingAndSamplesTheOrigin) {
    const TrajectoryRaster raster = rasterize({});
    EXPECT_TRUE(raster.points.empty());
    EXPECT_TRUE(raster.cumulativeLengths.empty());
    EXPECT_EQ(raster.totalLength, 0.0f);
    // With no points to choose from, sampling falls back to a default point instead of reading the
    // empty raster.
    EXPECT_EQ(sampleTrajectory(raster, 0.5f), (TrajectoryPoint{}));
    EXPECT_TRUE(trajectoryNodePositions(raster).empty());
}

TEST(Curves, OneNodeRasterisesToOnePointThatEverySampleReturns) {
    const TrajectoryPoint p{0.25f, 0.5f, -0.75f};
    const TrajectoryRaster raster = rasterize({nodeAt(p)});
    ASSERT_EQ(raster.points.size(), 1u);
    EXPECT_EQ(raster.totalLength, 0.0f);
    // The total length is zero here, so the fraction has no meaning; values inside and outside
    // 0..1 must all give the single point.
    for (float fraction : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f})
        EXPECT_EQ(sampleTrajectory(raster, fraction), p);
    EXPECT_EQ(trajectoryNodePositions(raster), std::vector<float>{0.0f});
}

TEST(Curves, TwoNodesWithHandlesOnThemRasteriseTo65PointsOnTheStraightLine) {
    const TrajectoryPoint a{-0.5f, 0.0f, -0.5f};
    const TrajectoryPoint b{0.7f, 0.0f, 0.4f};
    const TrajectoryRaster raster = rasterize({nodeAt(a), nodeAt(b)});
    // A span adds 64 steps to the starting point, so two nodes give 1 + 64 = 65 points, with one
    // cumulative length for each.
    ASSERT_EQ(raster.points.size(), 65u);
    ASSERT_EQ(raster.cumulativeLengths.size(), 65u);
    EXPECT_EQ(raster.points.front(), a);
    EXPECT_EQ(raster.points.back(), b);
    for (const TrajectoryPoint& p : raster.points) {
        // On the line a + s·(b − a): the cross product of (p − a) and (b − a) vanishes.
        const float cross = (p.x - a.x) * (b.z - a.z) - (p.z - a.z) * (b.x - a.x);
        EXPECT_NEAR(cross, 0.0f, 1e-6f);
    }
    // The ends differ by 1.2 in x and 0.9 in z, and the root of 1.44 + 0.81 is 1.5.
    EXPECT_NEAR(raster.totalLength, 1.5f, 1e-6f);
    EXPECT_EQ(raster.totalLength, raster.cumulativeLengths.back());
    EXPECT_EQ(trajectoryNodePositions(raster), (std::vector<float>{0.0f, 1.0f}));
}

TEST(Curves, TheRasterFollowsTheCubicBezierThroughTheHandles) {
    // Control points (0, 0), (0, 1), (1, 1), (1, 0) in x and z: at t = 1/2 the
    // curve is at (1/2, 3/4); at t = 1/4 at (0.15625, 0.5625).
    const TrajectoryNode first{
        {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, false, true};
    const TrajectoryNode second{
        {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, true, false};
    const TrajectoryRaster raster = rasterize({first, second});
    // Index 32 of 64 is t = 1/2 and index 16 is t = 1/4. These coordinates are exact in binary, so
    // the comparison needs no tolerance.
    EXPECT_EQ(raster.points[32], (TrajectoryPoint{0.5f, 0.0f, 0.75f}));
    EXPECT_EQ(raster.points[16], (TrajectoryPoint{0.15625f, 0.0f, 0.5625f}));
}

TEST(Curves, HeightChangesLinearlyAlongASpanAndDoesNotCountInTheLength) {
    const TrajectoryRaster raster =
        rasterize({nodeAt({0.0f, -1.0f, 0.0f}), nodeAt({1.0f, 1.0f, 0.0f})});
    // Height follows t directly while x follows the Bezier curve. At j = 16, y is -1 + 2 × 0.25 =
    // -0.5, but x is only 0.15625.
    for (std::size_t j = 0; j <= 64; ++j) {
        const float t = static_cast<float>(j) / 64.0f;
        EXPECT_EQ(raster.points[j].y, -1.0f + 2.0f * t) << j;
    }
    // Counting the climb of 2 as well would give about 2.236 instead of 1.
    EXPECT_NEAR(raster.totalLength, 1.0f, 1e-6f);
}

TEST(Curves, ARasterOfNNodesHas64StepsPerSpanWithEveryNodeOnItsPoint) {
    const std::vector<TrajectoryNode> nodes = {
        {{0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, -0.5f}, {0.3f, 0.0f, -0.6f}, false, true},
        {{0.5f, 0.1f, 0.0f}, {0.5f, 0.1f, -0.3f}, {0.5f, 0.1f, 0.3f}, true, true},
        {{-0.5f, 0.2f, 0.5f}, {-0.2f, 0.2f, 0.6f}, {-0.5f, 0.2f, 0.5f}, true, false},
        {{-0.5f, 0.3f, -0.5f}, {-0.5f, 0.3f, -0.5f}, {-0.5f, 0.3f, -0.5f}, false, false},
    };
    const TrajectoryRaster raster = rasterize(nodes);
    // Neighbouring spans share their node's point, so four nodes give 1 + 64 × 3 = 193 points and
    // node k sits at index 64k.
    ASSERT_EQ(raster.points.size(), 1u + 64u * 3u);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        EXPECT_EQ(raster.points[64 * k].x, nodes[k].position.x) << k;
        EXPECT_EQ(raster.points[64 * k].z, nodes[k].position.z) << k;
    }
    for (std::size_t i = 1; i < raster.cumulativeLengths.size(); ++i)
        EXPECT_GE(raster.cumulativeLengths[i], raster.cumulativeLengths[i - 1]);
    const std::vector<float> positions = trajectoryNodePositions(raster);
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_EQ(positions[0], 0.0f);
    EXPECT_EQ(positions[3], 1.0f);
    // A node's position is its share of the path length, not k / (N − 1), so unevenly long spans
    // place their nodes unevenly.
    EXPECT_EQ(positions[1], raster.cumulativeLengths[64] / raster.totalLength);
}

TEST(Curves, SamplingOutsideZeroToOneGivesTheEndsAndInsideInterpolatesAlongTheLength) {
    const TrajectoryRaster raster =
        rasterize({nodeAt({-1.0f, 0.0f, 0.0f}), nodeAt({1.0f, 0.5f, 0.0f})});
    EXPECT_EQ(sampleTrajectory(raster, -0.5f), raster.points.front());
    EXPECT_EQ(sampleTrajectory(raster, 1.5f), raster.points.back());
    EXPECT_EQ(sampleTrajectory(raster, 1.0f), raster.points.back());
    const TrajectoryPoint middle = sampleTrajectory(raster, 0.5f);
    EXPECT_NEAR(middle.x, 0.0f, 1e-6f);
    EXPECT_NEAR(middle.y, 0.25f, 1e-6f);
    // Fractions are of the ground-plane length, not of the Bezier parameter.
    const TrajectoryPoint quarter = sampleTrajectory(raster, 0.25f);
    // A quarter of the length from -1 to 1 is x = -0.5. Treating 0.25 as the Bezier parameter
    // would give -1 + 2 × 0.15625 = -0.6875.
    EXPECT_NEAR(quarter.x, -0.5f, 1e-5f);
}

TEST(Curves, APathThatOnlyChangesHeightHasNoLengthAndSamplesItsFirstPoint) {
    const TrajectoryRaster raster =
        rasterize({nodeAt({0.2f, 0.0f, 0.3f}), nodeAt({0.2f, 1.0f, 0.3f})});
    // Without ground-plane length there is nothing to divide by: sampling returns the first point
    // and both nodes are placed at 0 rather than at 0/0.
    EXPECT_EQ(raster.totalLength, 0.0f);
    EXPECT_EQ(sampleTrajectory(raster, 0.7f), raster.points.front());
    EXPECT_EQ(trajectoryNodePositions(raster), (std::vector<float>{0.0f, 0.0f}));
}

TEST(Curves, ASpanThatOnlyChangesHeightInsideALongerPathIsPassedInNoTime) {
    const TrajectoryRaster raster =
        rasterize({nodeAt({-0.5f, 0.0f, 0.0f}), nodeAt({0.5f, 0.0f, 0.0f}),
                   nodeAt({0.5f, 1.0f, 0.0f}), nodeAt({0.5f, 1.0f, 1.0f})});
    // The spans measure 1, 0 and 1, so the vertical one takes up no part of the path and sits
    // wholly at fraction 0.5. Just before it the height is still 0, just after it already 1, and
    // its two nodes share one position.
    EXPECT_NEAR(raster.totalLength, 2.0f, 1e-6f);
    EXPECT_EQ(sampleTrajectory(raster, 0.4999f).y, 0.0f);
    EXPECT_EQ(sampleTrajectory(raster, 0.5001f).y, 1.0f);
    const std::vector<float> positions = trajectoryNodePositions(raster);
    EXPECT_EQ(positions[1], positions[2]);
}

// One expectation for a motion curve: the time to sample at and the path fraction that should come
// back.
struct MotionCase {
    float time;
    float expected;
};

TEST(Curves, MotionWithFewerThanTwoNodesIsTheClampedIdentityAndWidthIsZero) {
    const std::vector<MotionCase> cases = {
        {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
    // A lone node is ignored, not held: with {0.5, 0.9} as the whole curve, time 0.3 still gives
    // 0.3 and not 0.9. The widths below do the same, where a single 90 samples as 0.
    for (const std::vector<MotionNode>& motion :
         {std::vector<MotionNode>{}, std::vector<MotionNode>{{0.5f, 0.9f}}}) {
        for (const MotionCase& c : cases)
            EXPECT_EQ(sampleMotion(motion, c.time), c.expected) << c.time;
    }
    for (const std::vector<WidthNode>& width :
         {std::vector<WidthNode>{}, std::vector<WidthNode>{{0.5f, 90.0f}}})
        EXPECT_EQ(sampleStereoWidth(width, 0.5f), 0.0f);
}

TEST(Curves, MotionIsHeldBeforeTheFirstAndAfterTheLastNodeAndLinearBetween) {
    const std::vector<MotionNode> motion = {{0.2f, 0.1f}, {0.6f, 0.9f}, {0.8f, 0.5f}};
    // Time 0.4 is halfway from 0.2 to 0.6 and gives the mean of 0.1 and 0.9; time 0.7 is halfway
    // down from 0.9 to 0.5.
    const std::vector<MotionCase> cases = {{0.0f, 0.1f}, {0.2f, 0.1f}, {0.4f, 0.5f}, {0.6f, 0.9f},
                                           {0.7f, 0.7f}, {0.8f, 0.5f}, {1.0f, 0.5f}};
    for (const MotionCase& c : cases)
        EXPECT_NEAR(sampleMotion(motion, c.time), c.expected, 1e-6f) << c.time;
}

TEST(Curves, MotionResultsAreClampedToZeroToOneAndWidthsToPlusMinus180) {
    const std::vector<MotionNode> motion = {{0.0f, -0.5f}, {1.0f, 1.5f}};
    EXPECT_EQ(sampleMotion(motion, 0.0f), 0.0f);
    EXPECT_EQ(sampleMotion(motion, 1.0f), 1.0f);
    EXPECT_NEAR(sampleMotion(motion, 0.5f), 0.5f, 1e-6f);

    const std::vector<WidthNode> width = {{0.0f, -250.0f}, {1.0f, 250.0f}};
    EXPECT_EQ(sampleStereoWidth(width, 0.0f), -180.0f);
    EXPECT_EQ(sampleStereoWidth(width, 1.0f), 180.0f);
    // The clamp applies to the interpolated result, not to the nodes: -250 + 500 × 0.6 = 50,
    // whereas nodes clamped to ±180 first would give 36.
    EXPECT_NEAR(sampleStereoWidth(width, 0.6f), 50.0f, 1e-4f);
}

TEST(Curves, NodesAtTheSameTimeJumpWithoutDividingByZero) {
    const std::vector<MotionNode> motion = {{0.0f, 0.0f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {1.0f, 1.0f}};
    EXPECT_NEAR(sampleMotion(motion, 0.25f), 0.1f, 1e-6f);
    // At the shared time itself the later node wins, so the jump has already happened. The samples
    // on either side interpolate within their own segment: 0.1 is half of 0.2, and 0.9 is midway
    // from 0.8 to 1.
    EXPECT_EQ(sampleMotion(motion, 0.5f), 0.8f);
    EXPECT_NEAR(sampleMotion(motion, 0.75f), 0.9f, 1e-6f);
}

TEST(Curves, ACurveSpreadsApartWhenAnyWidthIsNotZero) {
    EXPECT_FALSE(spreadsApart({}));
    // Negative zero counts as zero, so it must not make a curve look spread.
    EXPECT_FALSE(spreadsApart({{0.0f, 0.0f}, {1.0f, -0.0f}}));
    EXPECT_TRUE(spreadsApart({{0.0f, 0.0f}, {0.5f, -1.0f}, {1.0f, 0.0f}}));
}

TEST(Curves, AnEmptyWaveformMapsToNothing) {
    EXPECT_TRUE(mapWaveformToPositions({}, makeInitialMotion()).empty());
}

TEST(Curves, UnderConstantSpeedTheWaveformMapsToItsOwnMagnitudes) {
    std::mt19937 random(20240517u);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    // The small sizes matter most: with one sample, N − 1 is zero and cannot be used to turn an
    // index into a time.
    for (std::size_t n : {1u, 2u, 3u, 17u, 1000u}) {
        std::vector<float> samples(n);
        for (float& s : samples)
            s = sample(random);
        const std::vector<float> mapped = mapWaveformToPositions(samples, makeInitialMotion());
        ASSERT_EQ(mapped.size(), n);
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_EQ(mapped[i], std::fabs(samples[i])) << "n " << n << " i " << i;
    }
}

TEST(Curves, AFastStretchOfMotionLeavesNoGapsInTheMappedWaveform) {
    // The first half of the time covers the whole path: samples land on
    // indices 0, 2, 4, 4, 4 and the skipped indices take the louder neighbour.
    const std::vector<MotionNode> motion = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
    const std::vector<float> samples = {0.1f, -0.2f, 0.3f, -0.4f, 0.05f};
    // Index 1 is skipped between 0.1 and 0.2 and takes 0.2; index 3 is skipped between 0.2 and 0.3
    // and takes 0.3. Three samples land on index 4, where the loudest, 0.4, stays.
    EXPECT_EQ(mapWaveformToPositions(samples, motion),
              (std::vector<float>{0.1f, 0.2f, 0.2f, 0.3f, 0.4f}));
}

TEST(Curves, TheNearestIndexRoundsHalvesAwayFromZero) {
    // Every sample sits at path fraction 1/4, which is index 0.5 of 3: index 1.
    const std::vector<MotionNode> motion = {{0.0f, 0.25f}, {1.0f, 0.25f}};
    // All three samples share index 1, which keeps the largest magnitude, 0.75. No sample passes
    // over the other two indices, so they stay 0.
    EXPECT_EQ(mapWaveformToPositions({0.5f, -0.75f, 0.25f}, motion),
              (std::vector<float>{0.0f, 0.75f, 0.0f}));
}

// The mapping by its definition, one sampleMotion per sample.
std::vector<float> referenceMapping(const std::vector<float>& samples,
                                    const std::vector<MotionNode>& motion) {
    const std::size_t n = samples.size();
    std::vector<float> out(n, 0.0f);
    if (n == 0)
        return out;
    // The last index is held as a float on purpose, because its rounding for long waveforms is
    // part of the result being compared.
    const float c = static_cast<float>(n - 1);
    // Rounds halves away from zero, then clamps to a valid index, since the float product can come
    // out above n − 1.
    const auto nearest = [&](float x) {
        const double r = std::round(static_cast<double>(x));
        return static_cast<std::size_t>(std::clamp(r, 0.0, static_cast<double>(n - 1)));
    };
    // The first sample is placed outside the loop: it has no predecessor to fill a gap from, and
    // for n = 1 the division i / c would be 0/0.
    std::size_t previous = nearest(sampleMotion(motion, 0.0f) * c);
    out[previous] = std::fabs(samples[0]);
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t k = nearest(sampleMotion(motion, static_cast<float>(i) / c) * c);
        out[k] = std::max(out[k], std::fabs(samples[i]));
        const float level = std::max(std::fabs(samples[i]), std::fabs(samples[i - 1]));
        // Fills the indices strictly between two successive landings, whichever way the motion
        // runs: from 5 to 2 it visits 3 and 4. Landings on the same or adjacent indices leave
        // nothing to fill. The maximum keeps louder values written by earlier passes.
        for (std::size_t j = std::min(k, previous) + 1; j < std::max(k, previous); ++j)
            out[j] = std::max(out[j], level);
        previous = k;
    }
    return out;
}

TEST(Curves, TheWaveformMappingMatchesItsDefinitionBitForBitOnRandomCurves) {
    std::mt19937 random(0x9e3779b9u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_int_distribution<std::size_t> nodeCount(2, 9);
    std::uniform_int_distribution<std::size_t> length(1, 6000);
    for (int round = 0; round < 300; ++round) {
        std::vector<MotionNode> motion(nodeCount(random));
        for (MotionNode& node : motion)
            node = {unit(random),
                    unit(random) * 1.4f - 0.2f}; // positions beyond 0..1 and backwards
        std::sort(motion.begin(), motion.end(),
                  [](const MotionNode& a, const MotionNode& b) { return a.time < b.time; });
        // These special cases come after the sort, which would otherwise undo the swap. Lowering
        // the second time to the first keeps the order intact, so the jump alone still leaves the
        // nodes sorted.
        if (round % 5 == 0)
            motion[1].time = motion[0].time; // a jump
        if (round % 7 == 0)
            motion.front().time = 0.0f, motion.back().time = 1.0f;
        if (round % 11 == 0)
            std::swap(motion[0], motion[1]); // unsorted
        std::vector<float> samples(length(random));
        for (float& sample : samples)
            sample = unit(random) * 2.0f - 1.0f;

        const std::vector<float> expected = referenceMapping(samples, motion);
        const std::vector<float> mapped = mapWaveformToPositions(samples, motion);
        ASSERT_EQ(mapped.size(), expected.size());
        // Comparing bytes catches even a difference in the last bit, or in the sign of a zero,
        // that a tolerance or == would let through. The sizes are asserted equal first because
        // memcmp reads the same length from both buffers.
        ASSERT_EQ(std::memcmp(mapped.data(), expected.data(), mapped.size() * sizeof(float)), 0)
            << "round " << round << ", " << samples.size() << " samples, " << motion.size()
            << " nodes";
    }
}

TEST(Curves, AWaveformLongerThanFloatPrecisionStillMapsItsLastSampleToTheLastIndex) {
    // 16777219 rounds up to 16777220 as a float: the last sample's position,
    // 1 × (float)(N − 1), equals N and must not address past the end.
    const std::size_t n = 16777220;
    // At four bytes a sample this is about 64 MiB, and the mapped result takes as much again.
    std::vector<float> samples(n, 0.0f);
    samples[n - 1] = 1.0f;
    samples[n - 3] = 0.5f;
    const std::vector<float> mapped = mapWaveformToPositions(samples, makeInitialMotion());
    ASSERT_EQ(mapped.size(), n);
    EXPECT_EQ(mapped[n - 1], 1.0f);
    EXPECT_EQ(mapped[0], 0.0f);
}

// A mapping that may be stopped asks before every block of samples (and of
// cleared output) and gives up at the first yes with nothing; asked for no
// stop, it maps exactly as the plain form. Counted in checks, not time, over
// the vector form (sorted nodes) and the scalar one (unsorted nodes).
TEST(Curves, AStoppableWaveformMappingAsksEveryBlockAndGivesUpAtTheFirstYes) {
    // The length is 1051576, not a multiple of 1024, so blocks of that size would leave a partial
    // one at the end. The count expected below is at least 1051576 / 1024 = 1026 checks.
    const std::size_t n = (std::size_t{1} << 20) + 3000;
    std::mt19937 random(77u);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    std::vector<float> samples(n);
    for (float& s : samples)
        s = sample(random);
    const std::vector<std::vector<MotionNode>> motions = {
        {{0.0f, 0.0f}, {0.3f, 0.9f}, {1.0f, 1.0f}}, {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}}};
    for (const auto& motion : motions) {
        std::size_t asked = 0;
        // This run never stops, so it yields the total number of checks, which the loop below uses
        // to place its stops.
        const std::vector<float> whole = mapWaveformToPositions(samples, motion, [&] {
            ++asked;
            return false;
        });
        ASSERT_TRUE(whole == mapWaveformToPositions(samples, motion));
        EXPECT_GE(asked, n / 1024) << "not asked before every block";

        // Stops at the first three checks, halfway and at the very last one. Even there, with
        // nearly all the work done, the result must be empty and not partial.
        for (const std::size_t stopAt :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, asked / 2, asked}) {
            std::size_t checks = 0;
            const std::vector<float> stopped =
                mapWaveformToPositions(samples, motion, [&] { return ++checks >= stopAt; });
            EXPECT_TRUE(stopped.empty()) << "stopped at check " << stopAt;
            EXPECT_EQ(checks, stopAt) << "went on after the stop";
        }
    }
}

} // namespace
} // namespace tk::qel::core
