#pragma once

#include <utility>
#include <vector>

#include "core/curves/SphericalPosition.h"
#include "core/curves/TrajectoryPoint.h"
#include "core/curves/TrajectoryRaster.h"

// Conversions between normalised room points, metres and directions. W, H and
// D are the room's width (x), height (y) and depth (z) in metres. Pure
// functions in single precision, reproducible bit for bit.
namespace tk::qel::core {

// Normalised point -> metres: each coordinate × dimension × 0.5.
TrajectoryPoint toRoomPosition(const TrajectoryPoint& point, float width, float height,
                               float depth);

// Metres -> normalised point; 0 on an axis whose dimension is not positive.
// Not clamped.
TrajectoryPoint toNormalizedPosition(const TrajectoryPoint& metres, float width, float height,
                                     float depth);

// Normalised point -> direction and distance from the listener: azimuth
// atan2(X, -Z) in degrees within [0, 360) (0 ahead, 90 right, 270 left),
// elevation asin(Y / r), distance r in metres; (0, 0, 0) closer than 1e-6 m.
SphericalPosition toSphericalPosition(const TrajectoryPoint& point, float width, float height,
                                      float depth);

// The left and right channel positions, in metres, of a stereo source at a
// normalised point spread `widthDegrees` apart: the point turned about the
// listener's vertical axis by -width/2 (left) and +width/2 (right), then
// clamped into the room on each axis separately.
std::pair<TrajectoryPoint, TrajectoryPoint> toStereoRoomPosition(const TrajectoryPoint& point,
                                                                 float widthDegrees, float width,
                                                                 float height, float depth);

// toRoomPosition of every raster point, in order.
std::vector<TrajectoryPoint> makeTrajectoryLine(const TrajectoryRaster& raster, float width,
                                                float height, float depth);

// Direction and distance of a point given in metres (the tail of
// toSphericalPosition, shared with the stereo tracks).
SphericalPosition toSphericalPositionFromMetres(const TrajectoryPoint& metres);

} // namespace tk::qel::core
