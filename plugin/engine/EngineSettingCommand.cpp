#include "plugin/engine/EngineSettingCommand.h"

namespace tk::qel {

bool pushEngineSetting(audio::AudioCommandQueue& ring, audio::AudioCommand::Type type,
                       float value) noexcept {
    audio::AudioCommand command;
    command.type = type;
    command.value = value;
    command.target = 0;
    command.clip = nullptr;
    command.frame = 0;
    return ring.tryPush(command);
}

} // namespace tk::qel
