/*
 * Hands the gesture list on by reference and keeps nothing of it, so the copy is made on the
 * scene's side.
 */
#include "plugin/ui/observe/TrajectoryVisualizerAdapter.h"

#include "plugin/ui/observe/OpenGLComponent.h"

namespace tk::qel {

TrajectoryVisualizerAdapter::TrajectoryVisualizerAdapter(OpenGLComponent& scene)
    : scene_(scene) {}

void TrajectoryVisualizerAdapter::setGestures(
    const std::vector<core::VisualizedGesture>& gestures) {
    scene_.setGestures(gestures);
}

} // namespace tk::qel
