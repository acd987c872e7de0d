/*
 * Wraps one setting in a command and tries once, leaving repeats to the caller.
 */
#include "plugin/engine/EngineSettingCommand.h"

namespace tk::qel {

bool pushEngineSetting(audio::AudioCommandQueue& ring, audio::AudioCommand::Type type,
                       float value) noexcept {
    return ring.tryPush(audio::AudioCommand::setting(type, value));
}

} // namespace tk::qel
