#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "dsp/reverb/IVelvetNoiseProcessor.h"

namespace tk::dsp {

// Velvet noise after Järveläinen and Karjalainen, "Reverberation modeling
// using velvet noise" (AES 30th Conference, 2007): one impulse of random sign
// at a random position within each grid step of sampleRate / density samples.
//
// The twister is seeded once, from the system's random device or with the
// seed given (the same seed gives the same noise, call by call: a test of
// what a setting does to a sound built from this noise compares like with
// like); process() allocates its output. Durations that are negative, NaN
// or below half a sample give no samples; scattering is held to 0..1 (NaN
// counts as 0).
class VelvetNoiseProcessor final : public IVelvetNoiseProcessor {
public:
    explicit VelvetNoiseProcessor(float sampleRate);
    VelvetNoiseProcessor(float sampleRate, std::uint32_t seed);

    BufferView process(const BufferView& input) override;
    void setStartIps(std::size_t impulsesPerSecond) override;
    void setEndIps(std::size_t impulsesPerSecond) override;
    void setAmplitudeScattering(float scattering) override;
    void setDuration(std::chrono::duration<double> seconds) override;

private:
    float sampleRate_;
    std::mt19937 twister_;
    std::size_t startIps_ = 1000;
    std::size_t endIps_ = 1000;
    float scattering_ = 0.0f;
    std::chrono::duration<double> duration_{1.0};
    std::vector<float> output_;
};

} // namespace tk::dsp
