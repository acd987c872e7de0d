/*
 * Forwards to layOutBillboard with the caption scale set, which selects the placement below the
 * anchor; a scale of 0 still counts as set.
 */
#include "core/scene/CaptionLayout.h"

#include "core/scene/BillboardLayout.h"

namespace tk::qel::core {

std::optional<BillboardQuad> CaptionLayout::layOut(const TrajectoryPoint& anchor, int width,
                                                   int height, const Matrix4& view,
                                                   int viewportHeight, float scale) const {
    return layOutBillboard(anchor, width, height, view, viewportHeight, scale);
}

} // namespace tk::qel::core
