#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/curves/Curves.h"
#include "core/curves/PositionTracks.h"
#include "core/curves/RoomCoordinates.h"

namespace tk::qel::core {
namespace {

TrajectoryNode trackNodeAt(TrajectoryPoint p) {
    return {p, p, p, false, false};
}

// A straight path 1 m ahead from the listener's left to the right in a
// 2 × 2 × 2 m room (coordinates are metres): azimuth 315 at the start, 0 at the
// middle, 45 at the end.
TrajectoryRaster leftToRightAhead() {
    return rasterize({trackNodeAt({-1.0f, 0.0f, -1.0f}), trackNodeAt({1.0f, 0.0f, -1.0f})});
}

bool sameBits(const SphericalPosition& a, const SphericalPosition& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct TrackLengthCase {
    std::size_t frames;
    std::size_t entries;
    float firstBlockTime;
};

TEST(PositionTracks, ATrackHasOneEntryPerStartedBlockPlus68CopiesOfTheLast) {
    const TrajectoryRaster raster = leftToRightAhead();
    const std::vector<TrackLengthCase> cases = {
        {1, 69, 1.0f},
        {256, 69, 0.5f},
        {257, 70, 128.0f / 257.0f},
        {512, 70, 0.25f},
    };
    for (const TrackLengthCase& c : cases) {
        SCOPED_TRACE(c.frames);
        const auto track =
            makeBinauralPositions(raster, makeInitialMotion(), 2.0f, 2.0f, 2.0f, c.frames);
        ASSERT_EQ(track.size(), c.entries);
        const SphericalPosition expectedFirst = toSphericalPosition(
            sampleTrajectory(raster, sampleMotion(makeInitialMotion(), c.firstBlockTime)), 2.0f,
            2.0f, 2.0f);
        EXPECT_TRUE(sameBits(track.front(), expectedFirst));
        const std::size_t blocks = c.entries - 68;
        for (std::size_t i = blocks; i < track.size(); ++i)
            EXPECT_TRUE(sameBits(track[i], track[blocks - 1])) << i;
    }
}

TEST(PositionTracks, ZeroFramesGiveEmptyTracksWithoutTail) {
    const TrajectoryRaster raster = leftToRightAhead();
    EXPECT_TRUE(makeBinauralPositions(raster, makeInitialMotion(), 2.0f, 2.0f, 2.0f, 0).empty());
    const auto [left, right] = makeStereoBinauralPositions(
        raster, makeInitialMotion(), makeInitialStereoWidth(), 2.0f, 2.0f, 2.0f, 0);
    EXPECT_TRUE(left.empty());
    EXPECT_TRUE(right.empty());
}

TEST(PositionTracks, BlocksAreSampledAtTheirCentresAlongTheMotion) {
    // 256 frames: the one block's centre is half-way through the sound and so
    // half-way along the path, straight ahead. 257 frames: the second block's
    // centre lies past the end and is held at 1, the path's end.
    const TrajectoryRaster raster = leftToRightAhead();
    const auto one = makeBinauralPositions(raster, makeInitialMotion(), 2.0f, 2.0f, 2.0f, 256);
    EXPECT_NEAR(one[0].azimuth < 180.0f ? one[0].azimuth : one[0].azimuth - 360.0f, 0.0f, 1e-4f);
    EXPECT_NEAR(one[0].distance, 1.0f, 1e-5f);

    const auto two = makeBinauralPositions(raster, makeInitialMotion(), 2.0f, 2.0f, 2.0f, 257);
    EXPECT_NEAR(two[1].azimuth, 45.0f, 1e-4f);
    EXPECT_NEAR(two[1].distance, 1.4142135f, 1e-6f);

    // A motion that stays at the start for the first half.
    const std::vector<MotionNode> waitThenGo = {{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}};
    const auto waiting = makeBinauralPositions(raster, waitThenGo, 2.0f, 2.0f, 2.0f, 1024);
    EXPECT_NEAR(waiting[0].azimuth, 315.0f, 1e-4f);
    EXPECT_NEAR(waiting[1].azimuth, 315.0f, 1e-4f);
    EXPECT_GT(waiting[3].azimuth, 0.0f);
    EXPECT_LT(waiting[3].azimuth, 45.0f);
}

TEST(PositionTracks, ASourceAtTheListenerHasNoDirection) {
    const TrajectoryRaster raster = rasterize({trackNodeAt({0.0f, 0.0f, 0.0f})});
    for (const SphericalPosition& p :
         makeBinauralPositions(raster, makeInitialMotion(), 5.0f, 3.0f, 4.0f, 300)) {
        EXPECT_EQ(p.azimuth, 0.0f);
        EXPECT_EQ(p.elevation, 0.0f);
        EXPECT_EQ(p.distance, 0.0f);
    }
}

TEST(PositionTracks, WithoutSpreadBothStereoTracksEqualTheMonoTrack) {
    const TrajectoryRaster raster =
        rasterize({trackNodeAt({-0.8f, 0.2f, -0.6f}),
                   trackNodeAt({0.3f, -0.1f, 0.9f}),
                   {{0.9f, 0.4f, -0.2f}, {0.6f, 0.4f, 0.5f}, {0.9f, 0.4f, -0.2f}, true, false}});
    const std::vector<MotionNode> motion = {{0.0f, 0.0f}, {0.3f, 0.6f}, {1.0f, 1.0f}};
    const std::size_t frames = 48000 * 3 + 17;
    const auto mono = makeBinauralPositions(raster, motion, 5.0f, 3.0f, 7.0f, frames);
    const auto [left, right] = makeStereoBinauralPositions(raster, motion, makeInitialStereoWidth(),
                                                           5.0f, 3.0f, 7.0f, frames);
    ASSERT_EQ(left.size(), mono.size());
    ASSERT_EQ(right.size(), mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        EXPECT_TRUE(sameBits(left[i], mono[i])) << i;
        EXPECT_TRUE(sameBits(right[i], mono[i])) << i;
    }
}

TEST(PositionTracks, ASpreadMirrorsTheChannelsOfASourceAheadAndFollowsTheWidthCurveOverTime) {
    const TrajectoryRaster raster = rasterize({trackNodeAt({0.0f, 0.0f, -0.5f})});
    // Width grows from 0 to 120 degrees over the sound, sampled at time, not path.
    const std::vector<WidthNode> width = {{0.0f, 0.0f}, {1.0f, 120.0f}};
    const auto [left, right] =
        makeStereoBinauralPositions(raster, makeInitialMotion(), width, 4.0f, 4.0f, 4.0f, 512);
    ASSERT_EQ(left.size(), 70u);
    // Block centres at time 1/4 and 3/4: widths 30 and 90.
    EXPECT_NEAR(right[0].azimuth, 15.0f, 1e-4f);
    EXPECT_NEAR(left[0].azimuth, 345.0f, 1e-4f);
    EXPECT_NEAR(right[1].azimuth, 45.0f, 1e-4f);
    EXPECT_NEAR(left[1].azimuth, 315.0f, 1e-4f);
    EXPECT_EQ(left[1].distance, right[1].distance);
    EXPECT_TRUE(sameBits(left.back(), left[1]));
    EXPECT_TRUE(sameBits(right.back(), right[1]));
}

std::uint64_t fnv1a(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

TEST(PositionTracks, TracksAreReproducibleBitForBitAcrossBuilds) {
    // Cache file names are derived from these numbers, so every build (any
    // optimisation level, with or without sanitizers) must give the same bits.
    // The hash covers a curved raster and mono and stereo tracks; it changes
    // only when the arithmetic does (or the C library's float functions do).
    const std::vector<TrajectoryNode> nodes = {
        {{-0.7f, 0.1f, -0.4f}, {-0.7f, 0.1f, -0.4f}, {-0.2f, 0.1f, -0.9f}, false, true},
        {{0.4f, 0.6f, -0.3f}, {0.1f, 0.6f, -0.6f}, {0.7f, 0.6f, 0.0f}, true, true},
        {{0.2f, -0.3f, 0.8f}, {0.5f, -0.3f, 0.6f}, {0.2f, -0.3f, 0.8f}, true, false},
    };
    const std::vector<MotionNode> motion = {
        {0.0f, 0.0f}, {0.25f, 0.1f}, {0.8f, 0.9f}, {1.0f, 1.0f}};
    const std::vector<WidthNode> width = {{0.0f, -30.0f}, {0.5f, 75.0f}, {1.0f, 10.0f}};
    const TrajectoryRaster raster = rasterize(nodes);
    const auto mono = makeBinauralPositions(raster, motion, 7.5f, 3.2f, 9.1f, 100003);
    const auto [left, right] =
        makeStereoBinauralPositions(raster, motion, width, 7.5f, 3.2f, 9.1f, 100003);

    std::uint64_t hash = 14695981039346656037ull;
    hash = fnv1a(hash, raster.points.data(), raster.points.size() * sizeof(TrajectoryPoint));
    hash = fnv1a(hash, raster.cumulativeLengths.data(),
                 raster.cumulativeLengths.size() * sizeof(float));
    hash = fnv1a(hash, mono.data(), mono.size() * sizeof(SphericalPosition));
    hash = fnv1a(hash, left.data(), left.size() * sizeof(SphericalPosition));
    hash = fnv1a(hash, right.data(), right.size() * sizeof(SphericalPosition));
    EXPECT_EQ(hash, 0xfd8b2e76b2615d47ull) << std::hex << hash;
}

} // namespace
} // namespace tk::qel::core
