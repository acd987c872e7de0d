/*
 * Builds one sphere per audible level source. haloSources reduces mono and stereo gestures to the
 * same pair of position and level, hasHalo picks the ones to draw, and build() runs over them
 * twice: first to count the spheres for the reservation, then to append them.
 */
#include "core/scene/HaloGeometryBuilder.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tk::qel::core {
namespace {

// The level sources of a gesture: each stereo channel, or the gesture itself.
// A level is limited to 0..1; a source without level (or a NaN) has no halo.
std::array<std::pair<const TrajectoryPoint*, float>, 2>
haloSources(const VisualizedGesture& gesture) {
    // The returned pointers refer into the gesture, so they are valid only as long as it is.
    if (gesture.stereo)
        return {{{&gesture.stereo->leftPosition, gesture.stereo->leftLevel},
                 {&gesture.stereo->rightPosition, gesture.stereo->rightLevel}}};
    // The null entry fills the second place of the fixed-size array; hasHalo drops it.
    return {{{&gesture.position, gesture.level}, {nullptr, 0.0f}}};
}

// A NaN level passes through the clamp, and its comparison with 0 is false.
bool hasHalo(const std::pair<const TrajectoryPoint*, float>& source) {
    return source.first != nullptr && std::clamp(source.second, 0.0f, 1.0f) > 0.0f;
}

} // namespace

HaloGeometryBuilder::HaloGeometryBuilder(const std::vector<VisualizedGesture>& sounding)
    : gestures_(sounding) {}

Geometry HaloGeometryBuilder::build() const {
    // Counting uses the same test as the loop that appends, so the reservation is exact.
    std::size_t spheres = 0;
    for (const VisualizedGesture& gesture : gestures_)
        for (const auto& source : haloSources(gesture))
            if (hasHalo(source))
                ++spheres;
    Geometry geometry;
    geometry.primitive = GeometryPrimitive::triangles;
    geometry.vertices.reserve(spheres * kSphereVertexCount * kFloatsPerVertex);
    for (const VisualizedGesture& gesture : gestures_) {
        const Color colour = withMultipliedAlpha(makeColorFromArgbString(gesture.colour), 0.35f);
        for (const auto& source : haloSources(gesture)) {
            if (!hasHalo(source))
                continue;
            const float level = std::clamp(source.second, 0.0f, 1.0f);
            // The squared level keeps quiet sources small: level 0.5 gives a radius of 0.09 m,
            // level 1 gives 0.18 m.
            appendSphere(geometry.vertices, *source.first, 0.06f + 0.12f * (level * level), colour);
        }
    }
    return geometry;
}

} // namespace tk::qel::core
