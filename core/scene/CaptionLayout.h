#pragma once

#include "core/scene/ICaptionLayout.h"

namespace tk::qel::core {

// Stateless. The caption's centre lies 4 scaled pixels plus half its height,
// and at least 0.26 m, below the anchor.
class CaptionLayout : public ICaptionLayout {
public:
    std::optional<BillboardQuad> layOut(const TrajectoryPoint& anchor, int width, int height,
                                        const Matrix4& view, int viewportHeight,
                                        float scale) const override;
};

} // namespace tk::qel::core
