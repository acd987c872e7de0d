/*
 * Places the corners of each head mesh triangle and appends its outline as separate line segments.
 */
#include "core/scene/HeadWireGeometryBuilder.h"

#include "core/scene/MeshTransform.h"

namespace tk::qel::core {

HeadWireGeometryBuilder::HeadWireGeometryBuilder(const std::vector<MeshTriangle>& headMesh,
                                                 Color colour)
    : mesh_(headMesh)
    , wireColor_(colour) {}

Geometry HeadWireGeometryBuilder::build() const {
    // Uses the same width and placement as the filled head; a change to only one of them would
    // pull the wires off the surface.
    const MeshTransform transform = scaleToWidthTransform(mesh_, kHeadWidthMetres);
    Geometry geometry;
    geometry.primitive = GeometryPrimitive::lines;
    // Three edges of two vertices take 6 × 7 = 42 floats per triangle.
    geometry.vertices.reserve(mesh_.size() * 6 * kFloatsPerVertex);
    for (const MeshTriangle& triangle : mesh_) {
        const TrajectoryPoint c0 = placeHeadPoint(transform, triangle.corners[0]);
        const TrajectoryPoint c1 = placeHeadPoint(transform, triangle.corners[1]);
        const TrajectoryPoint c2 = placeHeadPoint(transform, triangle.corners[2]);
        // Repeating c0 closes the outline: four points give three segments. An edge shared by two
        // triangles is appended twice.
        appendLine(geometry.vertices, {c0, c1, c2, c0}, wireColor_);
    }
    return geometry;
}

} // namespace tk::qel::core
