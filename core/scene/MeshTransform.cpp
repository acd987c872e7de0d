/*
 * Fits a mesh to a wanted width and places its points in the scene: one pass over the corners
 * yields a centre and a scale, which are later applied point by point.
 */
#include "core/scene/MeshTransform.h"

#include <algorithm>

namespace tk::qel::core {

MeshTransform scaleToWidthTransform(const std::vector<MeshTriangle>& triangles, float width) {
    if (triangles.empty())
        return {};
    // Both bounds start from a real corner, not from zero, which would draw the origin into the
    // box of a mesh lying elsewhere.
    TrajectoryPoint low = triangles.front().corners[0];
    TrajectoryPoint high = low;
    for (const MeshTriangle& triangle : triangles) {
        for (const TrajectoryPoint& p : triangle.corners) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    }
    const TrajectoryPoint centre{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f,
                                 (low.z + high.z) * 0.5f};
    const float extent = high.x - low.x;
    // One factor serves all three axes, which keeps the proportions: x from 2 to 6 at width 0.15
    // gives 0.0375.
    return {centre, extent > 0.0f ? width / extent : 1.0f};
}

TrajectoryPoint transformPoint(const MeshTransform& transform, const TrajectoryPoint& point) {
    return {
        (point.x - transform.centre.x) * transform.scale,
        (point.y - transform.centre.y) * transform.scale,
        (point.z - transform.centre.z) * transform.scale,
    };
}

TrajectoryPoint rotatedHalfTurnAroundY(const TrajectoryPoint& point) {
    return {-point.x, point.y, -point.z};
}

TrajectoryPoint placeHeadPoint(const MeshTransform& transform, const TrajectoryPoint& point) {
    // Centring comes first because the turn is about the origin.
    return rotatedHalfTurnAroundY(transformPoint(transform, point));
}

} // namespace tk::qel::core
