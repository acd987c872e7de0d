#pragma once

#include <vector>

#include "core/curves/TrajectoryPoint.h"

namespace tk::qel::core {

// A trajectory as a polyline of 64 steps per span (node k at point 64·k), with
// the cumulative length at every point measured in the ground plane (x and z)
// in normalised units. Every path fraction in the system (motion positions,
// playheads, node positions) is a fraction of totalLength.
struct TrajectoryRaster {
    std::vector<TrajectoryPoint> points;
    std::vector<float> cumulativeLengths; // one per point, the first 0
    float totalLength = 0.0f;             // the last cumulative length
};

} // namespace tk::qel::core
