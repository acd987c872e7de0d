/*
 * Holds the camera as two angles and a distance and derives the eye and the matrices from them at
 * every call. Dragging and zooming change only those three values, so no derived state can go
 * stale.
 */
#include "core/scene/OrbitCamera.h"

#include <algorithm>
#include <cmath>

namespace tk::qel::core {
namespace {

constexpr float kDegreesPerPixel = 0.4f;
// Stopping short of 90° keeps the line of sight from becoming parallel to `upwards`, where
// makeLookAt could find no side vector.
constexpr float kPitchLimitDegrees = 60.0f;
constexpr float kMinimumDistance = 0.5f;
constexpr float kMaximumDistance = 60.0f;
constexpr float kGizmoDistance = 3.6f;
const TrajectoryPoint origin{0.0f, 0.0f, 0.0f};
const TrajectoryPoint upwards{0.0f, 1.0f, 0.0f};

} // namespace

OrbitCamera::OrbitCamera()
    : yaw(degreesToRadians(35.0f))
    , pitch(degreesToRadians(20.0f))
    , distance(8.0f) {}

void OrbitCamera::orbitBy(float dx, float dy) {
    yaw -= degreesToRadians(kDegreesPerPixel * dx);
    pitch = std::clamp(pitch + degreesToRadians(kDegreesPerPixel * dy),
                       degreesToRadians(-kPitchLimitDegrees), degreesToRadians(kPitchLimitDegrees));
}

void OrbitCamera::zoomBy(float amount) {
    // The exponential makes steps multiply, so zooming by a and then by -a returns to the same
    // distance unless a limit cut in.
    distance = std::clamp(distance * std::exp(amount), kMinimumDistance, kMaximumDistance);
}

TrajectoryPoint OrbitCamera::getEyePosition() const {
    return {
        distance * std::cos(pitch) * std::sin(yaw),
        distance * std::sin(pitch),
        distance * std::cos(pitch) * std::cos(yaw),
    };
}

Matrix4 OrbitCamera::getViewMatrix() const {
    return makeLookAt(getEyePosition(), origin, upwards);
}

Matrix4 OrbitCamera::getGizmoViewMatrix() const {
    const TrajectoryPoint eye = getEyePosition();
    // The eye lies `distance` from the origin, so at 8 m the factor is 0.45. The lower zoom limit
    // keeps the divisor above zero.
    const float factor = kGizmoDistance / distance;
    return makeLookAt({eye.x * factor, eye.y * factor, eye.z * factor}, origin, upwards);
}

Matrix4 OrbitCamera::getProjectionMatrix(float aspect) const {
    return makePerspective(45.0f, aspect, 0.1f, 100.0f);
}

} // namespace tk::qel::core
