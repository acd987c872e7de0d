#pragma once

#include <optional>

#include "core/curves/TrajectoryPoint.h"
#include "core/scene/BillboardQuad.h"
#include "core/scene/SceneMatrices.h"

namespace tk::qel::core {

// Places a camera-facing rectangle of width × height screen pixels in the
// scene, for a perspective of 45° vertical field of view: one pixel at the
// anchor's depth spans −depth × 2·tan(22.5°) / viewportHeight metres, so the
// rectangle keeps its size on screen whatever its distance. With a caption
// scale the rectangle hangs below the anchor (its centre 4 scaled pixels plus
// half its height, but at least 0.26 m, lower); without, it is centred on the
// anchor. Nothing when viewportHeight ≤ 0 or the anchor is behind the camera
// or nearer than 0.1 m in front of it. Shared by the caption and the gizmo
// label layouts.
std::optional<BillboardQuad> layOutBillboard(const TrajectoryPoint& anchor, int width, int height,
                                             const Matrix4& view, int viewportHeight,
                                             std::optional<float> captionScale);

} // namespace tk::qel::core
