/*
 * Builds one flat disc per gesture straight below or above its position, reading the borrowed list
 * afresh at every build.
 */
#include "core/scene/SourceShadowGeometryBuilder.h"

namespace tk::qel::core {

SourceShadowGeometryBuilder::SourceShadowGeometryBuilder(
    const std::vector<VisualizedGesture>& sounding)
    : gestures_(sounding) {}

Geometry SourceShadowGeometryBuilder::build() const {
    Geometry geometry;
    geometry.primitive = GeometryPrimitive::triangles;
    geometry.vertices.reserve(gestures_.size() * kDiscVertexCount * kFloatsPerVertex);
    for (const VisualizedGesture& gesture : gestures_) {
        const TrajectoryPoint& p = gesture.position;
        // Only the height is dropped: a source at (1, 2, -3) gets its disc at (1, 0, -3).
        appendHorizontalDisc(geometry.vertices, {p.x, 0.0f, p.z}, 0.2f,
                             withMultipliedAlpha(makeColorFromArgbString(gesture.colour), 0.4f));
    }
    return geometry;
}

} // namespace tk::qel::core
