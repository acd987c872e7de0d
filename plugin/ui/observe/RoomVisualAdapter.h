#pragma once

#include "core/views/IRoomVisual.h"

namespace tk::qel {

class OpenGLComponent;

// The room's size in a 3D scene: a width, height or depth (metres) that
// differs from the scene's marks its room geometry for the next frame and
// requests one; an equal value does nothing. The scene is borrowed and
// outlives the adapter. [message thread]
class RoomVisualAdapter final : public core::IRoomVisual {
public:
    explicit RoomVisualAdapter(OpenGLComponent& scene);

    void setWidth(float metres) override;
    void setHeight(float metres) override;
    void setDepth(float metres) override;

private:
    OpenGLComponent& scene_;
};

} // namespace tk::qel
