#include "plugin/ui/observe/RoomVisualAdapter.h"

#include "plugin/ui/observe/OpenGLComponent.h"

namespace tk::qel {

RoomVisualAdapter::RoomVisualAdapter(OpenGLComponent& scene)
    : scene_(scene) {}

void RoomVisualAdapter::setWidth(float metres) {
    update(scene_.roomWidth_, metres);
}

void RoomVisualAdapter::setHeight(float metres) {
    update(scene_.roomHeight_, metres);
}

void RoomVisualAdapter::setDepth(float metres) {
    update(scene_.roomDepth_, metres);
}

void RoomVisualAdapter::update(float& side, float metres) {
    if (side == metres)
        return;
    side = metres;
    scene_.roomDirty_ = true;
    scene_.requestFrame();
}

} // namespace tk::qel
