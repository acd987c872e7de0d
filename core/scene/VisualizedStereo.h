#pragma once

#include "core/curves/TrajectoryPoint.h"

namespace tk::qel::core {

// The two channels of a spread stereo source in the 3D scene.
struct VisualizedStereo {
    TrajectoryPoint leftPosition;  // metres
    TrajectoryPoint rightPosition; // metres
    float leftLevel = 0.0f;        // 0..1
    float rightLevel = 0.0f;       // 0..1

    // Field by field, exactly.
    bool operator==(const VisualizedStereo&) const = default;
};

} // namespace tk::qel::core
