#pragma once

#include "core/curves/INormalizedViewport.h"

namespace tk::qel::core {

// The room's footprint fitted into a view: the largest rectangle with the
// room's width : depth aspect that leaves `margin` pixels free on every side,
// centred. The room's size is read through the references on every call, so
// the viewport follows it; a size that is not positive on either axis gives a
// square footprint. Until setBounds the view size is 0 and the footprint
// collapses to a point.
class FootprintViewport : public INormalizedViewport {
public:
    // The two floats (metres) must outlive the viewport.
    FootprintViewport(const float& roomWidth, const float& roomDepth, float margin);

    void setBounds(float width, float height) override;
    Rect getFrame() const override;
    Point2D toPixel(const TrajectoryPoint& point) const override;
    TrajectoryPoint toNormalized(const Point2D& pixel) const override;

private:
    const float& roomWidth_;
    const float& roomDepth_;
    float margin_;
    float boundsWidth_ = 0.0f;
    float boundsHeight_ = 0.0f;
};

} // namespace tk::qel::core
