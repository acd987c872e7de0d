/*
 * Builds the gizmo's vertex list by pairing each axis tip with one shared origin, so the three
 * segments meet there.
 */
#include "core/scene/AxisGizmoGeometryBuilder.h"

namespace tk::qel::core {

AxisGizmoGeometryBuilder::AxisGizmoGeometryBuilder(Color axisColour)
    : colour_(axisColour) {}

Geometry AxisGizmoGeometryBuilder::build() const {
    constexpr float kLength = 0.85f;
    Geometry geometry;
    geometry.primitive = GeometryPrimitive::lines;
    // Three segments of two vertices take 6 × 7 = 42 floats.
    geometry.vertices.reserve(6 * kFloatsPerVertex);
    const TrajectoryPoint origin{};
    for (const TrajectoryPoint& tip :
         {TrajectoryPoint{0.0f, 0.0f, -kLength}, TrajectoryPoint{-kLength, 0.0f, 0.0f},
          TrajectoryPoint{0.0f, kLength, 0.0f}}) {
        // Origin and tip must stay adjacent, since every two vertices form one segment.
        appendVertex(geometry.vertices, origin, colour_);
        appendVertex(geometry.vertices, tip, colour_);
    }
    return geometry;
}

} // namespace tk::qel::core
