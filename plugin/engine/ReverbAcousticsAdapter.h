#pragma once

#include "core/engine/IReverbAcoustics.h"

namespace tk::qel {

class EngineSettingSender;

// The live reverb's wall acoustics as the model sees them: each call pushes
// one command (Absorption, HFDamping, Scattering, DecayTime) with its
// argument through the engine setting sender (kept and pushed again while
// the ring is full). [message thread]
class ReverbAcousticsAdapter final : public core::IReverbAcoustics {
public:
    explicit ReverbAcousticsAdapter(EngineSettingSender& sender);

    void setAbsorption(float absorption) override;
    void setHFDamping(float damping) override;
    void setScattering(float scattering) override;
    void setRT60(float seconds) override;

private:
    EngineSettingSender& sender_;
};

} // namespace tk::qel
