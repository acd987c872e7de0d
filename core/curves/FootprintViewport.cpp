/*
 * Converts between view pixels and room coordinates that run from -1 to 1 about the frame's
 * centre. toPixel and toNormalized both derive the frame anew through getFrame, so x and z survive
 * a round trip within the footprint only while room size and bounds stay the same.
 */
#include "core/curves/FootprintViewport.h"

#include <algorithm>

namespace tk::qel::core {
namespace {

// (pixel - centre) / halfExtent on one axis, clamped onto the footprint; 0
// when the footprint has no extent on that axis.
float normalizedAxis(float pixel, float centre, float halfExtent) {
    if (!(halfExtent > 0.0f))
        return 0.0f;
    return std::clamp((pixel - centre) / halfExtent, -1.0f, 1.0f);
}

} // namespace

FootprintViewport::FootprintViewport(const float& widthMetres, const float& depthMetres,
                                     float marginPixels)
    : roomWidth_(widthMetres)
    , roomDepth_(depthMetres)
    , margin_(marginPixels) {}

void FootprintViewport::setBounds(float width, float height) {
    boundsWidth_ = width;
    boundsHeight_ = height;
}

Rect FootprintViewport::getFrame() const {
    float w = roomWidth_;
    float d = roomDepth_;
    if (!(w > 0.0f && d > 0.0f)) {
        w = 1.0f;
        d = 1.0f;
    }
    // A view smaller than twice the margin yields 0, as a negative extent would mirror the frame.
    const float usableWidth = std::max(boundsWidth_ - 2.0f * margin_, 0.0f);
    const float usableHeight = std::max(boundsHeight_ - 2.0f * margin_, 0.0f);
    // The tighter axis decides: an 8 x 4 room in a 220 x 220 view with margin 10 gets min(25, 50)
    // = 25, so a 200 x 100 frame at (10, 60).
    const float scale = std::min(usableWidth / w, usableHeight / d);
    const float frameWidth = w * scale;
    const float frameHeight = d * scale;
    return {(boundsWidth_ - frameWidth) * 0.5f, (boundsHeight_ - frameHeight) * 0.5f, frameWidth,
            frameHeight};
}

Point2D FootprintViewport::toPixel(const TrajectoryPoint& point) const {
    const Rect frame = getFrame();
    return {frame.getCentreX() + point.x * frame.width * 0.5f,
            frame.getCentreY() + point.z * frame.height * 0.5f};
}

TrajectoryPoint FootprintViewport::toNormalized(const Point2D& pixel) const {
    const Rect frame = getFrame();
    return {
        normalizedAxis(pixel.x, frame.getCentreX(), frame.width * 0.5f),
        0.0f,
        normalizedAxis(pixel.y, frame.getCentreY(), frame.height * 0.5f),
    };
}

} // namespace tk::qel::core
