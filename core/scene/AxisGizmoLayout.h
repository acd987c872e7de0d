/*
 * Offers the billboard placement through the gizmo label interface, with a const method that works
 * from its arguments alone.
 */
#pragma once

#include "core/scene/IAxisGizmoLayout.h"

namespace tk::qel::core {

// Stateless.
class AxisGizmoLayout : public IAxisGizmoLayout {
public:
    std::optional<BillboardQuad> layOut(const TrajectoryPoint& anchor, int width, int height,
                                        const Matrix4& view, int viewportHeight) const override;
};

} // namespace tk::qel::core
