#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "dsp/delay/FractionalDelay.h"
#include "dsp/delay/IDelayLineProcessor.h"

namespace tk::dsp {

// Input: exactly two channels of n frames (DspException otherwise): channel 0
// the signal, channel 1 the delay of each sample in milliseconds. Each sample
// is written first and then read back at its delay, so a delay of 0 returns
// the sample itself. Delays are clamped to 0 .. maximum; non-finite delays
// count as 0. The output follows n and is reallocated only when n changes.
//
// The maximum delay M = maxDelaySeconds * sampleRate samples (finite and not
// negative, else DspException); the ring keeps ceil(M) + 3 samples, enough for
// the interpolation's taps around the longest delay.
class DelayLineProcessor final : public IDelayLineProcessor {
public:
    DelayLineProcessor(float sampleRate, std::chrono::duration<double> maxDelaySeconds);

    BufferView process(const BufferView& input) override;

private:
    float sampleRate_;
    float maxDelaySamples_;
    FractionalDelay ring_;
    std::vector<float> delays_; // the block's delays when the signal is output_ itself
    std::vector<float> output_;
};

} // namespace tk::dsp
