#include "core/scene/HeadWireGeometryBuilder.h"

#include "core/scene/MeshTransform.h"

namespace tk::qel::core {

HeadWireGeometryBuilder::HeadWireGeometryBuilder(const std::vector<MeshTriangle>& headMesh,
                                                 Color colour)
    : mesh(headMesh)
    , wireColor(colour) {}

Geometry HeadWireGeometryBuilder::build() const {
    const MeshTransform transform = scaleToWidthTransform(mesh, headWidthMetres);
    Geometry geometry;
    geometry.primitive = GeometryPrimitive::lines;
    geometry.vertices.reserve(mesh.size() * 6 * floatsPerVertex);
    for (const MeshTriangle& triangle : mesh) {
        const TrajectoryPoint c0 = placeHeadPoint(transform, triangle.corners[0]);
        const TrajectoryPoint c1 = placeHeadPoint(transform, triangle.corners[1]);
        const TrajectoryPoint c2 = placeHeadPoint(transform, triangle.corners[2]);
        appendLine(geometry.vertices, {c0, c1, c2, c0}, wireColor);
    }
    return geometry;
}

} // namespace tk::qel::core
