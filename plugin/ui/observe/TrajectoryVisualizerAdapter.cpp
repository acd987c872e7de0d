#include "plugin/ui/observe/TrajectoryVisualizerAdapter.h"

#include "plugin/ui/observe/OpenGLComponent.h"

namespace tk::qel {

TrajectoryVisualizerAdapter::TrajectoryVisualizerAdapter(OpenGLComponent& scene)
    : scene_(scene) {}

void TrajectoryVisualizerAdapter::setGestures(
    const std::vector<core::VisualizedGesture>& gestures) {
    scene_.gestures_ = gestures;
    scene_.gesturesDirty_ = true;
    scene_.requestFrame();
}

} // namespace tk::qel
