#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/views/IShowable.h"
#include "plugin/ui/observe/OpenGLComponent.h"

namespace tk::qel {

// The observe view: the room's 3D scene across the whole body. The editor's
// presenters feed the scene through a RoomVisualAdapter and a
// TrajectoryVisualizerAdapter. [message thread]
class ObserveComponent : public juce::Component, public core::IShowable {
public:
    ObserveComponent();

    void setVisible(bool visible) override;
    void resized() override;

    OpenGLComponent& scene() noexcept { return scene_; }

private:
    OpenGLComponent scene_;
};

} // namespace tk::qel
