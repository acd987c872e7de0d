#pragma once

#include <chrono>
#include <cstddef>

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Sparse random impulses (velvet noise) whose density moves linearly from a
// start to an end rate over the output. process() ignores its input and
// returns one channel of round(duration · sample rate) samples (no channels
// when that is 0); every call gives new noise.
class IVelvetNoiseProcessor : public IProcessor {
public:
    // Impulses per second; 0 counts as 1.
    virtual void setStartIps(std::size_t impulsesPerSecond) = 0;
    virtual void setEndIps(std::size_t impulsesPerSecond) = 0;
    // s in 0..1: impulse magnitudes lie between 1 − s and 1.
    virtual void setAmplitudeScattering(float scattering) = 0;
    virtual void setDuration(std::chrono::duration<double> seconds) = 0;
};

} // namespace tk::dsp
