/*
 * Turns a gain change into a MasterGain setting, handing the value on without clamping or
 * conversion.
 */
#include "plugin/engine/MasterGainAdapter.h"

#include "plugin/engine/EngineSettingSender.h"

namespace tk::qel {

MasterGainAdapter::MasterGainAdapter(EngineSettingSender& sender)
    : sender_(sender) {}

void MasterGainAdapter::setGain(float gain) {
    sender_.send(audio::AudioCommand::Type::MasterGain, gain);
}

} // namespace tk::qel
