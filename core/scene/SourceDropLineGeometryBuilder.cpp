/*
 * Builds one vertical line for each gesture whose position is off the plane y = 0, reading the
 * borrowed list afresh at every build.
 */
#include "core/scene/SourceDropLineGeometryBuilder.h"

namespace tk::qel::core {

SourceDropLineGeometryBuilder::SourceDropLineGeometryBuilder(
    const std::vector<VisualizedGesture>& sounding)
    : gestures_(sounding) {}

Geometry SourceDropLineGeometryBuilder::build() const {
    Geometry geometry;
    geometry.primitive = GeometryPrimitive::lines;
    // An upper bound of two vertices per gesture; skipped gestures leave some of it unused.
    geometry.vertices.reserve(gestures_.size() * 2 * kFloatsPerVertex);
    for (const VisualizedGesture& gesture : gestures_) {
        const TrajectoryPoint& p = gesture.position;
        // On the plane both ends would coincide.
        if (p.y == 0.0f)
            continue;
        const Color colour = withMultipliedAlpha(makeColorFromArgbString(gesture.colour), 0.55f);
        appendVertex(geometry.vertices, p, colour);
        appendVertex(geometry.vertices, {p.x, 0.0f, p.z}, colour);
    }
    return geometry;
}

} // namespace tk::qel::core
