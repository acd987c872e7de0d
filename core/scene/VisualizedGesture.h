#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/curves/TrajectoryPoint.h"
#include "core/scene/VisualizedStereo.h"

namespace tk::qel::core {

// One sounding gesture as the 3D scene shows it.
struct VisualizedGesture {
    std::vector<TrajectoryPoint> path; // the rasterised path, metres
    TrajectoryPoint position;          // the source's current position, metres
    float level = 0.0f;                // 0..1
    std::string name;
    std::string colour; // eight hexadecimal digits, alpha first
    // Present for a stereo sound whose channels are spread apart.
    std::optional<VisualizedStereo> stereo;

    // Field by field, exactly: points by their three floats, texts by
    // content, the stereo part by presence and then content.
    bool operator==(const VisualizedGesture&) const = default;
};

} // namespace tk::qel::core
