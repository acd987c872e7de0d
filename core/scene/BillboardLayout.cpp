/*
 * Turns an anchor and a pixel size into four scene corners: the anchor's depth gives the metres
 * per pixel, and the view matrix gives the directions to spread them along.
 */
#include "core/scene/BillboardLayout.h"

#include <algorithm>
#include <cmath>

namespace tk::qel::core {

std::optional<BillboardQuad> layOutBillboard(const TrajectoryPoint& anchor, int width, int height,
                                             const Matrix4& view, int viewportHeight,
                                             std::optional<float> captionScale) {
    if (viewportHeight <= 0)
        return std::nullopt;
    // The anchor's depth in view space (negative in front of the camera).
    const float depth = view[2] * anchor.x + view[6] * anchor.y + view[10] * anchor.z + view[14];
    // The negated comparison also rejects a NaN depth.
    if (!(depth < -0.1f))
        return std::nullopt;

    // At depth -2 in a viewport 800 pixels high, a pixel spans 2 × 2 × 0.4142 / 800, about 0.00207
    // m, so an image 100 pixels wide becomes about 0.207 m wide.
    const float metresPerPixel =
        -depth * 2.0f * std::tan(degreesToRadians(22.5f)) / static_cast<float>(viewportHeight);
    const float halfWidth = static_cast<float>(width) / 2.0f * metresPerPixel;
    const float halfHeight = static_cast<float>(height) / 2.0f * metresPerPixel;

    // The caption offset below moves along the scene's y axis, not the camera's up. With 0.00207 m
    // per pixel, scale 1 and a height of 20 pixels it would be about 0.029 m, so the minimum of
    // 0.26 applies.
    TrajectoryPoint centre = anchor;
    if (captionScale)
        centre.y -= std::max(4.0f * *captionScale * metresPerPixel + halfHeight, 0.26f);

    // The matrix is stored by columns, so elements 0, 4, 8 form its first row, the camera's right
    // in scene coordinates.
    const TrajectoryPoint right{view[0], view[4], view[8]};
    const TrajectoryPoint up{view[1], view[5], view[9]};
    // centre + R·(sx·halfWidth) + U·(sy·halfHeight), written out as the sums
    // the corners name.
    const auto corner = [&](float rightSign, float upSign) {
        const float rw = rightSign * halfWidth;
        const float uh = upSign * halfHeight;
        return TrajectoryPoint{
            centre.x + right.x * rw + up.x * uh,
            centre.y + right.y * rw + up.y * uh,
            centre.z + right.z * rw + up.z * uh,
        };
    };
    return BillboardQuad{corner(-1.0f, 1.0f), corner(1.0f, 1.0f), corner(-1.0f, -1.0f),
                         corner(1.0f, -1.0f)};
}

} // namespace tk::qel::core
