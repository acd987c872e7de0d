#pragma once

#include "audio/AudioCommand.h"
#include "audio/CommandRings.h"

namespace tk::qel {

// [message thread] Pushes one room or master setting into the engine's
// message ring: a command of `type` with `value`, target 0, no clip and frame
// 0 (due at once). False when the ring was full and dropped it.
bool pushEngineSetting(audio::AudioCommandQueue& ring, audio::AudioCommand::Type type,
                       float value) noexcept;

} // namespace tk::qel
