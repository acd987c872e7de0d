#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "dsp/generators/IAdditiveProcessor.h"

namespace tk::dsp {

// Phase x in [0, 1] (channel 0; at least one channel, else DspException) to
// sum over h = 1..5 of amplitude[h - 1] * sin(h * 2 pi x), accumulated with
// fused multiply-adds from h = 1 up; 0 outside [0, 1]. Starts as a pure sine.
// The output follows the input's frame count.
class AdditiveProcessor final : public IAdditiveProcessor {
public:
    explicit AdditiveProcessor(std::size_t blockSize);

    BufferView process(const BufferView& input) override;
    void setHarmonic(std::size_t index, float amplitude) override;

private:
    std::array<float, 5> amplitudes_{1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<float> output_;
};

} // namespace tk::dsp
