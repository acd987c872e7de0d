/*
 * Gives each acoustic value its own setting type, so a value waiting for the ring is replaced only
 * by a newer one of the same kind. Values pass through unclamped.
 */
#include "plugin/engine/ReverbAcousticsAdapter.h"

#include "plugin/engine/EngineSettingSender.h"

namespace tk::qel {

using Type = audio::AudioCommand::Type;

ReverbAcousticsAdapter::ReverbAcousticsAdapter(EngineSettingSender& sender)
    : sender_(sender) {}

void ReverbAcousticsAdapter::setAbsorption(float absorption) {
    sender_.send(Type::Absorption, absorption);
}

void ReverbAcousticsAdapter::setHFDamping(float damping) {
    sender_.send(Type::HFDamping, damping);
}

void ReverbAcousticsAdapter::setScattering(float scattering) {
    sender_.send(Type::Scattering, scattering);
}

void ReverbAcousticsAdapter::setRT60(float seconds) {
    sender_.send(Type::DecayTime, seconds);
}

} // namespace tk::qel
