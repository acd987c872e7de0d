#pragma once

#include <vector>

#include "core/scene/VisualizedGesture.h"

namespace tk::qel::core {

// The sounding gestures of the 3D scene. [message thread] the view reads its
// copy while it renders, under the lock it holds for that.
class ITrajectoryVisualizer {
public:
    virtual ~ITrajectoryVisualizer() = default;
    // Replaces the whole list.
    virtual void setGestures(const std::vector<VisualizedGesture>& gestures) = 0;
};

} // namespace tk::qel::core
