/*
 * Places every corner of the head mesh with one common transform and appends it as a triangle
 * vertex, keeping the mesh's corner order.
 */
#include "core/scene/HeadFillGeometryBuilder.h"

#include "core/scene/MeshTransform.h"

namespace tk::qel::core {

HeadFillGeometryBuilder::HeadFillGeometryBuilder(const std::vector<MeshTriangle>& headMesh,
                                                 Color colour)
    : mesh_(headMesh)
    , fillColor_(colour) {}

Geometry HeadFillGeometryBuilder::build() const {
    // Derived from the whole mesh once per build, so all corners are scaled alike.
    const MeshTransform transform = scaleToWidthTransform(mesh_, kHeadWidthMetres);
    Geometry geometry;
    geometry.primitive = GeometryPrimitive::triangles;
    // Each mesh triangle takes 3 × 7 = 21 floats.
    geometry.vertices.reserve(mesh_.size() * 3 * kFloatsPerVertex);
    for (const MeshTriangle& triangle : mesh_)
        for (const TrajectoryPoint& corner : triangle.corners)
            appendVertex(geometry.vertices, placeHeadPoint(transform, corner), fillColor_);
    return geometry;
}

} // namespace tk::qel::core
