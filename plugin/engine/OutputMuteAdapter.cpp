#include "plugin/engine/OutputMuteAdapter.h"

#include "plugin/engine/EngineSettingCommand.h"

namespace tk::qel {

OutputMuteAdapter::OutputMuteAdapter(audio::AudioCommandQueue& ring)
    : ring_(ring) {}

void OutputMuteAdapter::setMuted(bool muted) {
    pushEngineSetting(ring_, audio::AudioCommand::Type::Mute, muted ? 1.0f : 0.0f);
}

} // namespace tk::qel
