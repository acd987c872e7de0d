/*
 * Builds the source markers as spheres in a single triangle list. A first pass over the gestures
 * counts the spheres to size the buffer, and a second appends them, so both passes must agree on
 * how many a gesture gets.
 */
#include "core/scene/SourceGeometryBuilder.h"

namespace tk::qel::core {
namespace {

constexpr float kMarkerRadius = 0.06f;
constexpr float kStereoCentreRadius = 0.04f;

} // namespace

SourceGeometryBuilder::SourceGeometryBuilder(const std::vector<VisualizedGesture>& sounding,
                                             Color blend)
    : gestures_(sounding)
    , blendColor_(blend) {}

Geometry SourceGeometryBuilder::build() const {
    std::size_t spheres = 0;
    // One plain and one stereo gesture make 1 + 3 = 4 spheres.
    for (const VisualizedGesture& gesture : gestures_)
        spheres += gesture.stereo ? std::size_t{3} : std::size_t{1};
    Geometry geometry;
    geometry.primitive = GeometryPrimitive::triangles;
    geometry.vertices.reserve(spheres * kSphereVertexCount * kFloatsPerVertex);
    for (const VisualizedGesture& gesture : gestures_) {
        const Color colour = makeColorFromArgbString(gesture.colour);
        if (gesture.stereo) {
            appendSphere(geometry.vertices, gesture.stereo->leftPosition, kMarkerRadius, colour);
            appendSphere(geometry.vertices, gesture.stereo->rightPosition, kMarkerRadius, colour);
            // The smaller radius and the blended colour tell the centre apart from the two channel
            // markers, which keep the gesture's own colour.
            appendSphere(geometry.vertices, gesture.position, kStereoCentreRadius,
                         interpolated(colour, blendColor_, 0.5f));
        } else {
            appendSphere(geometry.vertices, gesture.position, kMarkerRadius, colour);
        }
    }
    return geometry;
}

} // namespace tk::qel::core
