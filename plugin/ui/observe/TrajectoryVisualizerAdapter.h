#pragma once

#include <vector>

#include "core/presenters/observe/ITrajectoryVisualizer.h"

namespace tk::qel {

class OpenGLComponent;

// The sounding gestures of a 3D scene: every call replaces the scene's list
// with a copy, marks the gesture layers and captions for the next frame and
// requests one, whether or not the list changed. The scene is borrowed and
// outlives the adapter. [message thread]
class TrajectoryVisualizerAdapter final : public core::ITrajectoryVisualizer {
public:
    explicit TrajectoryVisualizerAdapter(OpenGLComponent& scene);

    void setGestures(const std::vector<core::VisualizedGesture>& gestures) override;

private:
    OpenGLComponent& scene_;
};

} // namespace tk::qel
