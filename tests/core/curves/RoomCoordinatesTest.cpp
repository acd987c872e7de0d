/*
 * Checks the conversions between normalised room coordinates, metres around the listener and
 * spherical positions in degrees and metres. The listener is the origin, negative z is ahead, and
 * -1 to 1 spans the room from wall to wall. Single points go through toSphericalPosition or
 * toRoomPosition and back, while the stereo tests turn a point about the listener with
 * toStereoRoomPosition and read the resulting directions. The last test holds makeTrajectoryLine
 * to the same scaling as toRoomPosition.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/curves/Curves.h"
#include "core/curves/RoomCoordinates.h"

namespace tk::qel::core {
namespace {

// Straight above or below the listener the azimuth carries no meaning.
constexpr float anyAzimuth = -1.0f;

struct DirectionCase {
    const char* what;
    TrajectoryPoint point; // normalised, in a 2 × 2 × 2 m room (coordinates are metres)
    // Degrees, or anyAzimuth to skip the comparison; -1 can serve as that mark because real
    // azimuths lie from 0 to below 360.
    float azimuth;
    float elevation;
    float distance;
};

TEST(RoomCoordinates, DirectionsAreClockwiseFromTheFrontWithinZeroTo360) {
    // For the raised point, the horizontal distance is √0.5 and the height 0.5, so the elevation
    // is atan(0.5 / 0.7071) = 35.26° and the distance √0.75. The last point is about 0.7 µm away
    // and counts as being at the listener, so it gets zeros and not 45°.
    const std::vector<DirectionCase> cases = {
        {"ahead", {0.0f, 0.0f, -1.0f}, 0.0f, 0.0f, 1.0f},
        {"right", {1.0f, 0.0f, 0.0f}, 90.0f, 0.0f, 1.0f},
        {"behind", {0.0f, 0.0f, 1.0f}, 180.0f, 0.0f, 1.0f},
        {"left is 270, not -90", {-1.0f, 0.0f, 0.0f}, 270.0f, 0.0f, 1.0f},
        {"above", {0.0f, 1.0f, 0.0f}, anyAzimuth, 90.0f, 1.0f},
        {"below", {0.0f, -1.0f, 0.0f}, anyAzimuth, -90.0f, 1.0f},
        {"front right, raised", {0.5f, 0.5f, -0.5f}, 45.0f, 35.26439f, 0.8660254f},
        {"at the listener", {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f},
        {"closer than a micrometre", {4e-7f, 4e-7f, -4e-7f}, 0.0f, 0.0f, 0.0f},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SphericalPosition s = toSphericalPosition(c.point, 2.0f, 2.0f, 2.0f);
        if (c.azimuth != anyAzimuth) {
            EXPECT_NEAR(s.azimuth, c.azimuth, 2e-5f);
        }
        // Checked without tolerance: a tiny negative angle plus 360 can round to exactly 360 in
        // float, which must not come out.
        EXPECT_LT(s.azimuth, 360.0f);
        EXPECT_NEAR(s.elevation, c.elevation, 2e-5f);
        EXPECT_NEAR(s.distance, c.distance, 1e-6f);
        EXPECT_GE(s.azimuth, 0.0f);
    }
}

TEST(RoomCoordinates, NormalisedPointsScaleByHalfTheRoomOnEachAxis) {
    // The half dimensions are 3, 1.5 and 4 m, giving 0.5 × 3, -1 × 1.5 and 0.25 × 4.
    const TrajectoryPoint metres = toRoomPosition({0.5f, -1.0f, 0.25f}, 6.0f, 3.0f, 8.0f);
    EXPECT_EQ(metres, (TrajectoryPoint{1.5f, -1.5f, 1.0f}));
    EXPECT_EQ(toNormalizedPosition(metres, 6.0f, 3.0f, 8.0f),
              (TrajectoryPoint{0.5f, -1.0f, 0.25f}));
    // Not clamped.
    EXPECT_EQ(toNormalizedPosition({6.0f, 0.0f, 0.0f}, 6.0f, 3.0f, 8.0f).x, 2.0f);
}

TEST(RoomCoordinates, AZeroOrNegativeDimensionNormalisesToZeroOnThatAxisOnly) {
    // Only y has a usable size: 1 / (4 / 2) = 0.5. The other axes give 0 instead of a division by
    // zero or a flipped sign.
    EXPECT_EQ(toNormalizedPosition({1.0f, 1.0f, 1.0f}, 0.0f, 4.0f, -2.0f),
              (TrajectoryPoint{0.0f, 0.5f, 0.0f}));
}

TEST(RoomCoordinates, ASpreadTurnsTheLeftChannelToTheListenersLeftAndANegativeWidthSwapsTheSides) {
    const TrajectoryPoint ahead{0.0f, 0.5f, -1.0f}; // 2 m ahead, 1 m up in a 4 × 4 × 4 m room
    // Each channel turns by half the width, 45°, on a circle of 2 m radius, so x and z become 2 ×
    // 0.7071 in size. The height is left alone.
    const auto [left, right] = toStereoRoomPosition(ahead, 90.0f, 4.0f, 4.0f, 4.0f);
    EXPECT_NEAR(left.x, -1.4142135f, 1e-6f);
    EXPECT_NEAR(right.x, 1.4142135f, 1e-6f);
    EXPECT_NEAR(left.z, -1.4142135f, 1e-6f);
    EXPECT_NEAR(right.z, -1.4142135f, 1e-6f);
    EXPECT_EQ(left.y, 1.0f);
    EXPECT_EQ(right.y, 1.0f);

    const auto [swappedLeft, swappedRight] = toStereoRoomPosition(ahead, -90.0f, 4.0f, 4.0f, 4.0f);
    EXPECT_EQ(swappedLeft, right);
    EXPECT_EQ(swappedRight, left);

    const SphericalPosition l = toSphericalPositionFromMetres(left);
    const SphericalPosition r = toSphericalPositionFromMetres(right);
    EXPECT_NEAR(l.azimuth, 315.0f, 1e-4f);
    EXPECT_NEAR(r.azimuth, 45.0f, 1e-4f);
}

TEST(RoomCoordinates, ASpreadThroughAWallIsClampedToThatWallOnThatAxisOnly) {
    // At the right wall of a room 4 m wide and 1 m deep, turned by ±90°: the
    // channels would land 2 m behind and ahead, beyond the 0.5 m walls.
    const auto [left, right] = toStereoRoomPosition({1.0f, 0.0f, 0.0f}, 180.0f, 4.0f, 2.0f, 1.0f);
    // The left channel turns from azimuth 90 to 0, which is z = -2 m before the clamp.
    EXPECT_EQ(left.z, -0.5f);
    EXPECT_EQ(right.z, 0.5f);
    EXPECT_NEAR(left.x, 0.0f, 1e-6f);
    EXPECT_NEAR(right.x, 0.0f, 1e-6f);

    // A height beyond the ceiling is clamped, and alike for both channels.
    const auto [high, alsoHigh] =
        toStereoRoomPosition({0.0f, 1.5f, -0.5f}, 30.0f, 4.0f, 2.0f, 4.0f);
    // 1.5 × 1 m is above the ceiling at 1 m.
    EXPECT_EQ(high.y, 1.0f);
    EXPECT_EQ(alsoHigh.y, 1.0f);
}

TEST(RoomCoordinates, ATrajectoryLineIsEveryRasterPointInMetres) {
    const TrajectoryPoint a{-1.0f, 0.0f, -1.0f};
    const TrajectoryPoint b{1.0f, 1.0f, 1.0f};
    const TrajectoryRaster raster = rasterize({{a, a, a, false, false}, {b, b, b, false, false}});
    const std::vector<TrajectoryPoint> line = makeTrajectoryLine(raster, 6.0f, 3.0f, 8.0f);
    // The loop below indexes both arrays, so a differing size has to end the test here.
    ASSERT_EQ(line.size(), raster.points.size());
    for (std::size_t i = 0; i < line.size(); ++i)
        EXPECT_EQ(line[i], toRoomPosition(raster.points[i], 6.0f, 3.0f, 8.0f));
    EXPECT_EQ(line.front(), (TrajectoryPoint{-3.0f, 0.0f, -4.0f}));
    EXPECT_EQ(line.back(), (TrajectoryPoint{3.0f, 1.5f, 4.0f}));
}

} // namespace
} // namespace tk::qel::core
