/*
 * Forwards to layOutBillboard without a caption scale, which keeps the quad centred on the anchor
 * instead of hanging it below.
 */
#include "core/scene/AxisGizmoLayout.h"

#include "core/scene/BillboardLayout.h"

namespace tk::qel::core {

std::optional<BillboardQuad> AxisGizmoLayout::layOut(const TrajectoryPoint& anchor, int width,
                                                     int height, const Matrix4& view,
                                                     int viewportHeight) const {
    return layOutBillboard(anchor, width, height, view, viewportHeight, std::nullopt);
}

} // namespace tk::qel::core
