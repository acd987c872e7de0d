/*
 * Works out the axis gizmo's square from viewport size and display scale.
 */
#include "plugin/ui/observe/GizmoViewport.h"

#include <cmath>

namespace tk::qel {

namespace {
constexpr float kGizmoSize = 120.0f;
constexpr float kGizmoMargin = 10.0f;
} // namespace

std::optional<GizmoViewport> gizmoViewportFor(int width, int height, float scale) {
    const int size = static_cast<int>(std::lround(kGizmoSize * scale));
    const int margin = static_cast<int>(std::lround(kGizmoMargin * scale));
    if (size < 1 || size + 2 * margin > width || size + 2 * margin > height)
        return std::nullopt;
    // For 800 × 600 at scale 1.5, size is 180 and margin 15, so x = 605 and y = 15.
    return GizmoViewport{width - margin - size, margin, size};
}

} // namespace tk::qel
