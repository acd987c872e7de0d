/*
 * Builds two triangles covering the room's floor rectangle at y = 0, with the room sides read anew
 * on each build.
 */
#include "core/scene/EarLevelPlaneGeometryBuilder.h"

namespace tk::qel::core {

// The sizes are kept as references, so a later change shows in the next build, while the alpha is
// scaled once here.
EarLevelPlaneGeometryBuilder::EarLevelPlaneGeometryBuilder(const float& widthMetres,
                                                           const float& depthMetres, Color colour)
    : roomWidth_(widthMetres)
    , roomDepth_(depthMetres)
    , planeColor_(withMultipliedAlpha(colour, 0.12f)) {}

Geometry EarLevelPlaneGeometryBuilder::build() const {
    // A width of 4 gives corners at ±2; a width of 50 is limited to 30 and gives ±15.
    const float hw = sceneHalfSide(roomWidth_);
    const float hd = sceneHalfSide(roomDepth_);
    Geometry geometry;
    geometry.primitive = GeometryPrimitive::triangles;
    geometry.vertices.reserve(6 * kFloatsPerVertex);
    // Both triangles share the diagonal from (-hw, -hd) to (hw, hd).
    for (const TrajectoryPoint& corner :
         {TrajectoryPoint{-hw, 0.0f, -hd}, TrajectoryPoint{-hw, 0.0f, hd},
          TrajectoryPoint{hw, 0.0f, hd}, TrajectoryPoint{-hw, 0.0f, -hd},
          TrajectoryPoint{hw, 0.0f, hd}, TrajectoryPoint{hw, 0.0f, -hd}})
        appendVertex(geometry.vertices, corner, planeColor_);
    return geometry;
}

} // namespace tk::qel::core
