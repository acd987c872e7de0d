#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace tk::dsp {

// Synthesises the reverb tail's impulse response, one channel per output.
// Generation is heavy and allocates: never run it on the audio thread.
class IReverbTailIRGenerator {
public:
    virtual ~IReverbTailIRGenerator() = default;

    // Impulse densities (per second) of the velvet noise at the start and the end.
    virtual void setStartIps(std::size_t impulsesPerSecond) = 0;
    virtual void setEndIps(std::size_t impulsesPerSecond) = 0;
    // 0..1: how much the impulse magnitudes vary.
    virtual void setAmplitudeScattering(float scattering) = 0;
    // The reverberation time of the lowest band; the response lasts 1.6 times as long.
    virtual void setRT60(std::chrono::duration<float> seconds) = 0;
    // 0..1: the top band decays 10^damping times faster than the lowest.
    virtual void setHFDamping(float damping) = 0;
    // A new response (new noise on every call); empty channels for a zero duration.
    virtual std::vector<std::vector<float>> generate() = 0;
};

} // namespace tk::dsp
