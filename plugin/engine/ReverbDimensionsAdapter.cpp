/*
 * Sends each dimension as a setting of its own, so resizing all three takes three commands, and a
 * ring that fills up in between can delay some of them.
 */
#include "plugin/engine/ReverbDimensionsAdapter.h"

#include "plugin/engine/EngineSettingSender.h"

namespace tk::qel {

using Type = audio::AudioCommand::Type;

ReverbDimensionsAdapter::ReverbDimensionsAdapter(EngineSettingSender& sender)
    : sender_(sender) {}

void ReverbDimensionsAdapter::setWidth(float metres) {
    sender_.send(Type::RoomWidth, metres);
}

void ReverbDimensionsAdapter::setHeight(float metres) {
    sender_.send(Type::RoomHeight, metres);
}

void ReverbDimensionsAdapter::setDepth(float metres) {
    sender_.send(Type::RoomDepth, metres);
}

} // namespace tk::qel
