#pragma once

#include <vector>

#include "core/curves/TrajectoryPoint.h"
#include "core/scene/MeshTriangle.h"

namespace tk::qel::core {

// A uniform scale about a centre: p -> (p - centre) × scale.
struct MeshTransform {
    TrajectoryPoint centre;
    float scale = 1.0f;

    bool operator==(const MeshTransform&) const = default;
};

// Centres a mesh's axis-aligned bounds on the origin and scales it to `width`
// across x. A mesh without extent in x keeps its size (scale 1); an empty
// mesh gives the identity.
MeshTransform scaleToWidthTransform(const std::vector<MeshTriangle>& triangles, float width);

// (p - centre) × scale on each axis.
TrajectoryPoint transformPoint(const MeshTransform& transform, const TrajectoryPoint& point);

// Half a turn about the vertical axis: (-x, y, -z).
TrajectoryPoint rotatedHalfTurnAroundY(const TrajectoryPoint& point);

// The width of the listener's head in the scene, metres.
inline constexpr float kHeadWidthMetres = 0.15f;

// A head mesh corner in the scene: transformed (centred on the listener and
// scaled), then turned half a turn so that the mesh faces the front (-z).
TrajectoryPoint placeHeadPoint(const MeshTransform& transform, const TrajectoryPoint& point);

} // namespace tk::qel::core
