#pragma once

#include <optional>

#include "core/curves/TrajectoryPoint.h"
#include "core/scene/BillboardQuad.h"
#include "core/scene/SceneMatrices.h"

namespace tk::qel::core {

// Where a gesture's name caption hangs in the scene: a camera-facing quad of
// the caption image's size on screen, below the source marker.
class ICaptionLayout {
public:
    virtual ~ICaptionLayout() = default;

    // `width` and `height`: the caption image in pixels; `view`: the view
    // matrix; `viewportHeight`: in pixels; `scale`: the display scale. Nothing
    // when the viewport has no height or the anchor is behind the camera or
    // nearer than 0.1 m in front of it.
    virtual std::optional<BillboardQuad> layOut(const TrajectoryPoint& anchor, int width,
                                                int height, const Matrix4& view, int viewportHeight,
                                                float scale) const = 0;
};

} // namespace tk::qel::core
