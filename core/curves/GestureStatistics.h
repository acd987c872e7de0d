#pragma once

#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryPoint.h"
#include "core/curves/TrajectoryRaster.h"

namespace tk::qel::core {

// How a gesture moves through the room, all in single precision.
struct GestureStatistics {
    float pathLength = 0.0f;   // m, ground-plane length of the whole path
    float ascent = 0.0f;       // m, total climb along the motion
    float descent = 0.0f;      // m, total drop along the motion (positive)
    float averageSpeed = 0.0f; // m/s, distance travelled over the duration
    float peakSpeed = 0.0f;    // m/s, the fastest motion segment
    TrajectoryPoint centroid;  // m, time-weighted average position
};

// The statistics of a path (its raster) travelled along a motion curve in
// `durationSeconds`, in a room of the given size in metres. Distances are
// measured in the ground plane, heights on y. The motion is cleaned first:
// fewer than two nodes count as constant speed; times are made
// non-decreasing within 0..1 and the curve is extended flat to times 0 and
// 1; positions are limited to 0..1. A segment that moves backwards along the
// path descends where the path climbs. Segments of no duration (jumps) count
// for distance, ascent and descent but not for speeds or the centroid. A
// duration of 0 or less leaves both speeds 0. Pure; message thread.
GestureStatistics computeGestureStatistics(const TrajectoryRaster& raster,
                                           const std::vector<MotionNode>& motion,
                                           float durationSeconds, float roomWidth, float roomHeight,
                                           float roomDepth);

} // namespace tk::qel::core
