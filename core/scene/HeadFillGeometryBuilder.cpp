#include "core/scene/HeadFillGeometryBuilder.h"

#include "core/scene/MeshTransform.h"

namespace tk::qel::core {

HeadFillGeometryBuilder::HeadFillGeometryBuilder(const std::vector<MeshTriangle>& headMesh,
                                                 Color colour)
    : mesh(headMesh)
    , fillColor(colour) {}

Geometry HeadFillGeometryBuilder::build() const {
    const MeshTransform transform = scaleToWidthTransform(mesh, headWidthMetres);
    Geometry geometry;
    geometry.primitive = GeometryPrimitive::triangles;
    geometry.vertices.reserve(mesh.size() * 3 * floatsPerVertex);
    for (const MeshTriangle& triangle : mesh)
        for (const TrajectoryPoint& corner : triangle.corners)
            appendVertex(geometry.vertices, placeHeadPoint(transform, corner), fillColor);
    return geometry;
}

} // namespace tk::qel::core
