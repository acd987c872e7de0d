#pragma once

namespace tk::qel::core {

// The live reverb's wall acoustics. [message thread]
class IReverbAcoustics {
public:
    virtual ~IReverbAcoustics() = default;
    // Ratio 0..1.
    virtual void setAbsorption(float absorption) = 0;
    // Ratio 0..1.
    virtual void setHFDamping(float damping) = 0;
    // Ratio 0..1.
    virtual void setScattering(float scattering) = 0;
    // Seconds.
    virtual void setRT60(float seconds) = 0;
};

} // namespace tk::qel::core
