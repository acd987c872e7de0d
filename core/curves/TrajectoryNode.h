#pragma once

#include "core/curves/TrajectoryPoint.h"

namespace tk::qel::core {

// A node of the trajectory. The handles are absolute points (not offsets): the
// cubic Bezier control points of the span before (handleIn) and after
// (handleOut) the node; only their x and z shape the path. The flags record
// whether the user moved that handle.
struct TrajectoryNode {
    TrajectoryPoint position;
    TrajectoryPoint handleIn;
    TrajectoryPoint handleOut;
    bool handleInCustomised = false;
    bool handleOutCustomised = false;

    // Exact comparison of all nine coordinates and both flags.
    bool operator==(const TrajectoryNode&) const = default;
};

} // namespace tk::qel::core
