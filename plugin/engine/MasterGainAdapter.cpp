#include "plugin/engine/MasterGainAdapter.h"

#include "plugin/engine/EngineSettingCommand.h"

namespace tk::qel {

MasterGainAdapter::MasterGainAdapter(audio::AudioCommandQueue& ring)
    : ring_(ring) {}

void MasterGainAdapter::setGain(float gain) {
    pushEngineSetting(ring_, audio::AudioCommand::Type::MasterGain, gain);
}

} // namespace tk::qel
