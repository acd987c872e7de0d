/*
 * Turns each gesture's path into line vertices, counting them first to size the buffer.
 */
#include "core/scene/TrajectoryGeometryBuilder.h"

namespace tk::qel::core {

TrajectoryGeometryBuilder::TrajectoryGeometryBuilder(const std::vector<VisualizedGesture>& sounding)
    : gestures_(sounding) {}

Geometry TrajectoryGeometryBuilder::build() const {
    std::size_t count = 0;
    for (const VisualizedGesture& gesture : gestures_)
        if (gesture.path.size() > 1)
            count += 2 * (gesture.path.size() - 1);
    Geometry geometry;
    geometry.primitive = GeometryPrimitive::lines;
    geometry.vertices.reserve(count * kFloatsPerVertex);
    for (const VisualizedGesture& gesture : gestures_)
        appendLine(geometry.vertices, gesture.path, makeColorFromArgbString(gesture.colour));
    return geometry;
}

} // namespace tk::qel::core
