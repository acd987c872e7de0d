#include "plugin/engine/ReverbDimensionsAdapter.h"

#include "plugin/engine/EngineSettingCommand.h"

namespace tk::qel {

using Type = audio::AudioCommand::Type;

ReverbDimensionsAdapter::ReverbDimensionsAdapter(audio::AudioCommandQueue& ring)
    : ring_(ring) {}

void ReverbDimensionsAdapter::setWidth(float metres) {
    pushEngineSetting(ring_, Type::RoomWidth, metres);
}

void ReverbDimensionsAdapter::setHeight(float metres) {
    pushEngineSetting(ring_, Type::RoomHeight, metres);
}

void ReverbDimensionsAdapter::setDepth(float metres) {
    pushEngineSetting(ring_, Type::RoomDepth, metres);
}

} // namespace tk::qel
