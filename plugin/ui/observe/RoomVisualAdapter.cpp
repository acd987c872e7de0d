/*
 * Forwards each dimension to the borrowed scene as it comes; no value is kept or checked here, so
 * comparing and redrawing stay with the scene.
 */
#include "plugin/ui/observe/RoomVisualAdapter.h"

#include "plugin/ui/observe/OpenGLComponent.h"

namespace tk::qel {

RoomVisualAdapter::RoomVisualAdapter(OpenGLComponent& scene)
    : scene_(scene) {}

void RoomVisualAdapter::setWidth(float metres) {
    scene_.setRoomWidth(metres);
}

void RoomVisualAdapter::setHeight(float metres) {
    scene_.setRoomHeight(metres);
}

void RoomVisualAdapter::setDepth(float metres) {
    scene_.setRoomDepth(metres);
}

} // namespace tk::qel
