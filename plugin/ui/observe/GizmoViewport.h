#pragma once

#include <optional>

namespace tk::qel {

// The square the axis gizmo is drawn in, in viewport pixels with y up from
// the bottom edge.
struct GizmoViewport {
    int x = 0;
    int y = 0;
    int size = 0;

    bool operator==(const GizmoViewport&) const = default;
};

// The gizmo's square in a viewport of `width` × `height` physical pixels at
// display scale `scale`: 120 × scale pixels, rounded, in the bottom-right
// corner with a margin of 10 × scale pixels, rounded. Nothing when the
// square has no size or does not fit between the margins. [any thread]
std::optional<GizmoViewport> gizmoViewportFor(int width, int height, float scale);

} // namespace tk::qel
