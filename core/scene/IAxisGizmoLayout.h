#pragma once

#include <optional>

#include "core/curves/TrajectoryPoint.h"
#include "core/scene/BillboardQuad.h"
#include "core/scene/SceneMatrices.h"

namespace tk::qel::core {

// Where an axis label of the orientation gizmo sits: a camera-facing quad of
// the label image's size on screen, centred on the anchor (the axis tip), in
// the gizmo's own view and viewport.
class IAxisGizmoLayout {
public:
    virtual ~IAxisGizmoLayout() = default;

    // Nothing when the viewport has no height or the anchor is behind the
    // camera or nearer than 0.1 m in front of it.
    virtual std::optional<BillboardQuad> layOut(const TrajectoryPoint& anchor, int width,
                                                int height, const Matrix4& view,
                                                int viewportHeight) const = 0;
};

} // namespace tk::qel::core
