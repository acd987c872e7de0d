#pragma once

#include "audio/CommandRings.h"
#include "core/engine/IReverbAcoustics.h"

namespace tk::qel {

// The live reverb's wall acoustics as the model sees them: each call pushes
// one command (Absorption, HFDamping, Scattering, DecayTime) with its
// argument into the engine's message ring; a full ring drops it. Message
// thread.
class ReverbAcousticsAdapter final : public core::IReverbAcoustics {
public:
    explicit ReverbAcousticsAdapter(audio::AudioCommandQueue& ring);

    void setAbsorption(float absorption) override;
    void setHFDamping(float damping) override;
    void setScattering(float scattering) override;
    void setRT60(float seconds) override;

private:
    audio::AudioCommandQueue& ring_;
};

} // namespace tk::qel
