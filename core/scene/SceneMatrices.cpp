/*
 * Builds the projection and viewing matrices from small vector helpers. Elements that are not
 * assigned stay zero through the value initialisation.
 */
#include "core/scene/SceneMatrices.h"

#include <cmath>

namespace tk::qel::core {
namespace {

TrajectoryPoint cross(const TrajectoryPoint& a, const TrajectoryPoint& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const TrajectoryPoint& a, const TrajectoryPoint& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

TrajectoryPoint normalised(const TrajectoryPoint& v) {
    const float length = std::sqrt(dot(v, v));
    // The negated test also catches a NaN length, and it prevents a division by zero.
    if (!(length > 0.0f))
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

float degreesToRadians(float degrees) {
    return degrees * 0.017453292f;
}

Matrix4 makePerspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // Half the angle counts, as the view opens equally up and down: 45° gives about 2.414.
    const float f = 1.0f / std::tan(degreesToRadians(fovYDegrees) / 2.0f);
    Matrix4 m{};
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (nearPlane + farPlane) / (nearPlane - farPlane);
    // Makes w equal to -z, so the later division by w shrinks what is farther away.
    m[11] = -1.0f;
    m[14] = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    return m;
}

Matrix4 makeLookAt(const TrajectoryPoint& eye, const TrajectoryPoint& target,
                   const TrajectoryPoint& up) {
    const TrajectoryPoint f = normalised({target.x - eye.x, target.y - eye.y, target.z - eye.z});
    const TrajectoryPoint s = normalised(cross(f, up));
    // Needs no normalising: s and f are perpendicular unit vectors unless one of them is zero.
    const TrajectoryPoint u = cross(s, f);
    Matrix4 m{};
    m[0] = s.x;
    m[4] = s.y;
    m[8] = s.z;
    m[1] = u.x;
    m[5] = u.y;
    m[9] = u.z;
    m[2] = -f.x;
    m[6] = -f.y;
    m[10] = -f.z;
    // The translation is the eye expressed in the rotated axes and negated, which brings the eye
    // to the origin.
    m[12] = -dot(s, eye);
    m[13] = -dot(u, eye);
    m[14] = dot(f, eye);
    m[15] = 1.0f;
    return m;
}

} // namespace tk::qel::core
