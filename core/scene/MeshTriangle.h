#pragma once

#include <array>

#include "core/curves/TrajectoryPoint.h"

namespace tk::qel::core {

// One triangle of the listener's head mesh, in the mesh's own units.
struct MeshTriangle {
    std::array<TrajectoryPoint, 3> corners;

    bool operator==(const MeshTriangle&) const = default;
};

} // namespace tk::qel::core
