#pragma once

#include <array>

#include "core/curves/TrajectoryPoint.h"

namespace tk::qel::core {

// A 4 × 4 matrix in column-major order (element column × 4 + row), as
// OpenGL takes it without transposition.
using Matrix4 = std::array<float, 16>;

// d × 0.017453292, in single precision.
float degreesToRadians(float degrees);

// The classic OpenGL perspective projection (as gluPerspective).
Matrix4 makePerspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);

// The classic OpenGL viewing matrix (as gluLookAt): the forward and side
// vectors are normalised, and one of zero length is left at zero.
Matrix4 makeLookAt(const TrajectoryPoint& eye, const TrajectoryPoint& target,
                   const TrajectoryPoint& up);

} // namespace tk::qel::core
