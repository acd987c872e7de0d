#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

namespace tk::dsp {

class IDelayLineProcessor;
class IFactory;

// The last stage of a virtual source's ear, at 48 kHz: each block of T
// samples passes a delay line whose delay is ramped linearly from the last
// block's target to this one, then a gain ramped the same way. The first
// block starts both at their values. process() allocates nothing; one thread
// at a time.
class RampedDelayLine {
public:
    RampedDelayLine(std::size_t blockSize, std::chrono::duration<double> maxDelay,
                    const IFactory& factory);
    ~RampedDelayLine();
    RampedDelayLine(const RampedDelayLine&) = delete;
    RampedDelayLine& operator=(const RampedDelayLine&) = delete;

    // in: T samples. Returns T samples, valid until the next call.
    const float* process(const float* in, float targetDelaySamples, float gain) noexcept;

private:
    std::unique_ptr<IDelayLineProcessor> delayLine_;
    std::size_t blockSize_;
    bool started_ = false;
    float previousDelay_ = 0.0f;
    float previousGain_ = 0.0f;
    std::vector<float> output_;
};

} // namespace tk::dsp
