#include "plugin/engine/ReverbAcousticsAdapter.h"

#include "plugin/engine/EngineSettingCommand.h"

namespace tk::qel {

using Type = audio::AudioCommand::Type;

ReverbAcousticsAdapter::ReverbAcousticsAdapter(audio::AudioCommandQueue& ring)
    : ring_(ring) {}

void ReverbAcousticsAdapter::setAbsorption(float absorption) {
    pushEngineSetting(ring_, Type::Absorption, absorption);
}

void ReverbAcousticsAdapter::setHFDamping(float damping) {
    pushEngineSetting(ring_, Type::HFDamping, damping);
}

void ReverbAcousticsAdapter::setScattering(float scattering) {
    pushEngineSetting(ring_, Type::Scattering, scattering);
}

void ReverbAcousticsAdapter::setRT60(float seconds) {
    pushEngineSetting(ring_, Type::DecayTime, seconds);
}

} // namespace tk::qel
