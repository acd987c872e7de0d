/*
 * Converts between normalised points, metres around a listener at the origin, and directions.
 * Scaling by half a room dimension puts the walls at -1 and 1, and directions are taken from
 * metres, so that angles follow the room's real proportions. The stereo spread works in metres
 * too, turning the point both ways about the vertical axis before clamping it into the room.
 */
#include "core/curves/RoomCoordinates.h"

#include <algorithm>
#include <cmath>

namespace tk::qel::core {
namespace {

// 180 / pi and pi / 180 in single precision.
constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kRadiansPerDegree = 0.017453292f;
// Closer than this to the head centre a point has no direction.
constexpr float kMinimumDistance = 1e-6f;

// In a room 6 m wide, 0.5 lies 1.5 m from the centre and 1 lies on the wall.
float toMetres(float coordinate, float dimension) {
    return coordinate * dimension * 0.5f;
}

float toNormalized(float metres, float dimension) {
    return dimension > 0.0f ? metres / (dimension * 0.5f) : 0.0f;
}

// Defined for any half size, unlike std::clamp with a negative one.
float clampToHalf(float value, float half) {
    // With half = -1 and value = 0 the max gives 1 and the min then gives -1.
    return std::min(std::max(value, -half), half);
}

// A positive angle turns the way azimuth grows: (0, 0, -2) turned by 30 degrees becomes about (1,
// 0, -1.73). The clamp comes after the turn and can alter both direction and distance.
TrajectoryPoint turnAndClamp(float x, float y, float z, float angleRadians, float width,
                             float height, float depth) {
    const float c = std::cos(angleRadians);
    const float s = std::sin(angleRadians);
    return {
        clampToHalf(x * c - z * s, width * 0.5f),
        clampToHalf(y, height * 0.5f),
        clampToHalf(x * s + z * c, depth * 0.5f),
    };
}

} // namespace

TrajectoryPoint toRoomPosition(const TrajectoryPoint& point, float width, float height,
                               float depth) {
    return {toMetres(point.x, width), toMetres(point.y, height), toMetres(point.z, depth)};
}

TrajectoryPoint toNormalizedPosition(const TrajectoryPoint& metres, float width, float height,
                                     float depth) {
    return {toNormalized(metres.x, width), toNormalized(metres.y, height),
            toNormalized(metres.z, depth)};
}

SphericalPosition toSphericalPositionFromMetres(const TrajectoryPoint& metres) {
    const float x = metres.x;
    const float y = metres.y;
    const float z = metres.z;
    const float r = std::sqrt(x * x + y * y + z * z);
    if (r < kMinimumDistance)
        return {0.0f, 0.0f, 0.0f};
    float azimuth = std::atan2(x, -z) * kDegreesPerRadian;
    // atan2 gives -180 to 180 degrees, so a point to the left, (-1, 0, 0), comes out as -90 and
    // becomes 270.
    if (azimuth < 0.0f)
        azimuth += 360.0f;
    // Rounding could leave y / r just past 1, where asin returns NaN.
    const float elevation = std::asin(std::clamp(y / r, -1.0f, 1.0f)) * kDegreesPerRadian;
    return {azimuth, elevation, r};
}

SphericalPosition toSphericalPosition(const TrajectoryPoint& point, float width, float height,
                                      float depth) {
    return toSphericalPositionFromMetres(toRoomPosition(point, width, height, depth));
}

std::pair<TrajectoryPoint, TrajectoryPoint> toStereoRoomPosition(const TrajectoryPoint& point,
                                                                 float widthDegrees, float width,
                                                                 float height, float depth) {
    const TrajectoryPoint m = toRoomPosition(point, width, height, depth);
    // A width of 60 turns a point straight ahead to azimuth 330 for left and 30 for right, unless
    // the clamp moves it.
    const float half = widthDegrees / 2.0f;
    return {
        turnAndClamp(m.x, m.y, m.z, -half * kRadiansPerDegree, width, height, depth),
        turnAndClamp(m.x, m.y, m.z, half * kRadiansPerDegree, width, height, depth),
    };
}

std::vector<TrajectoryPoint> makeTrajectoryLine(const TrajectoryRaster& raster, float width,
                                                float height, float depth) {
    std::vector<TrajectoryPoint> line;
    line.reserve(raster.points.size());
    for (const TrajectoryPoint& point : raster.points)
        line.push_back(toRoomPosition(point, width, height, depth));
    return line;
}

} // namespace tk::qel::core
