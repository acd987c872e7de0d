#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "dsp/reverb/IRT60.h"

namespace tk::dsp {

// Decay length N = floor(seconds · sample rate) samples; sample k is scaled by
// d^k with d = 0.001^(1/N), then the last 5 ms fade out with a raised cosine
// so that the final sample is 0. N = 0 (a time that is 0, negative, NaN or
// shorter than one sample) silences the signal.
class RT60 final : public IRT60 {
public:
    explicit RT60(float sampleRate);

    void setRT60(const std::chrono::duration<float>& seconds) override;
    void process(std::vector<float>& signal) const override;

private:
    float sampleRate_;
    std::size_t decayLength_ = 0;
};

} // namespace tk::dsp
