#pragma once

#include <cstddef>
#include <vector>

#include "dsp/filters/BiquadCoefficients.h"
#include "dsp/filters/ILowPassProcessor.h"

namespace tk::dsp {

// Butterworth low-pass (Q = 1/sqrt(2), RBJ cookbook coefficients) for impulse
// responses: every process() call filters channel 0 (at least one channel,
// else DspException) from zero state, in direct form I with fused
// multiply-adds. The cutoff starts at sampleRate / 4. The work buffer follows
// the input's frame count and is reallocated only when that count changes.
class LowPassProcessor final : public ILowPassProcessor {
public:
    LowPassProcessor(float sampleRate, std::size_t blockSize);

    BufferView process(const BufferView& input) override;
    void setCutoffFrequency(float cutoffHz) override;

private:
    void updateCoefficients();

    float sampleRate_;
    float cutoff_;
    BiquadCoefficients coefficients_;
    std::vector<float> work_;
};

} // namespace tk::dsp
