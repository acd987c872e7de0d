#pragma once

#include "core/curves/TrajectoryPoint.h"

namespace tk::qel::core {

// The scene-space corners of a camera-facing rectangle; right and top along
// the camera's right and up vectors.
struct BillboardQuad {
    TrajectoryPoint topLeft;
    TrajectoryPoint topRight;
    TrajectoryPoint bottomLeft;
    TrajectoryPoint bottomRight;

    bool operator==(const BillboardQuad&) const = default;
};

} // namespace tk::qel::core
