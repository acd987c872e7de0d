#pragma once

#include "core/curves/Point2D.h"
#include "core/curves/Rect.h"
#include "core/curves/TrajectoryPoint.h"

namespace tk::qel::core {

// The mapping between view pixels and normalised room coordinates of a top
// view: x to the right, z downwards (the front of the room at the top).
// [message thread]
class INormalizedViewport {
public:
    virtual ~INormalizedViewport() = default;

    // The view's size in pixels; call whenever the view is resized.
    virtual void setBounds(float width, float height) = 0;
    // The room's footprint in view pixels.
    virtual Rect getFrame() const = 0;
    // The pixel of a room point's x and z (its height is not shown).
    virtual Point2D toPixel(const TrajectoryPoint& point) const = 0;
    // The room point under a pixel, on the footprint (clamped onto its edge
    // from outside) and at y = 0.
    virtual TrajectoryPoint toNormalized(const Point2D& pixel) const = 0;
};

} // namespace tk::qel::core
